// The state dump writes everything it holds, even texts that are not UTF-8 (a label read from a
// language file with a stray byte, a log line): those bytes become U+FFFD.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/StateDump.h"
#include "platform/UI.h"
#include "support/TestWorld.h"

namespace {

TEST(StateDump, WritesTextThatIsNotUtf8WithReplacementCharacters) {
    testing_support::TestWorld t;
    t.world().createObject("Caption").add<engine::Label>().text = "Caf\xe9";
    t.prefs.setString("weird", "\xff");
    t.log.info("read \xfe from a file");
    const std::filesystem::path file =
        std::filesystem::path(::testing::TempDir()) / "stray-byte-dump.json";

    ASSERT_TRUE(writeStateDump(t.world(), file.string()));
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    const nlohmann::json dump = nlohmann::json::parse(text.str());
    std::filesystem::remove(file);

    EXPECT_EQ(dump["prefs"]["weird"]["value"], "\uFFFD");
    EXPECT_EQ(dump["log"].back(), "[info] read \uFFFD from a file");
    bool labelFound = false;
    for (const auto& object : dump["objects"])
        if (object["name"] == "Caption")
            labelFound = object["components"][0]["fields"]["text"] == "Caf\uFFFD";
    EXPECT_TRUE(labelFound) << dump["objects"].dump();
}

}  // namespace
