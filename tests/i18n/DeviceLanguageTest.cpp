// The device's language from its locale name: the code the game looks its texts up by.

#include <gtest/gtest.h>

#include "engine/text/DeviceLanguage.h"

namespace {

TEST(DeviceLanguage, TheLanguageOfALocaleNameIsItsLeadingCode) {
    struct Case {
        const char* locale;
        const char* code;
    };
    for (const Case& c :
         {Case{"en_US.UTF-8", "en"}, Case{"es_ES", "es"}, Case{"pt_BR.utf8", "pt"},
          Case{"de", "de"}, Case{"ca_ES@valencia", "ca"}, Case{"C", ""}, Case{"C.UTF-8", ""},
          Case{"POSIX", ""}, Case{"", ""}, Case{"english", ""}, Case{"e", ""}, Case{"../en", ""}}) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(engine::languageOfLocale(c.locale), c.code);
    }
}

}  // namespace
