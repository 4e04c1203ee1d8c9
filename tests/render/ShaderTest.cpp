/*
 * Runs each stage of the shaders in allShaders() through glslangValidator in both dialects, with
 * the text of shaderHeader() put in front of the stage's own, and checks how those headers begin.
 * A stage passes when the command's status is zero. The header checks need no outside tool, so
 * they run even where the compile test is skipped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/render/Shaders.h"

namespace engine::render {
namespace {

// Compiles one stage with the reference GLSL compiler; the driver on the machine may be more
// lenient than a phone's, so this is where a desktop-only construct gets caught.
int validate(const std::string& source, const std::string& fileName) {
    const auto path = std::filesystem::temp_directory_path() / fileName;
    // The unnamed stream closes at the end of this statement, so the whole source is on disk
    // before the compiler opens it.
    std::ofstream(path) << source;
    const std::string command =
        "glslangValidator " + path.string() + " > " + path.string() + ".log 2>&1";
    const int status = std::system(command.c_str());
    // Only the source goes; the log stays for the failure message to point at.
    std::filesystem::remove(path);
    return status;
}

TEST(Shaders, CompileAsGlsl330CoreAndAsGlslEs300) {
    if (std::system("command -v glslangValidator > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "glslangValidator (Debian glslang-tools) is not installed";
    }
    for (const ShaderSource& shader : allShaders()) {
        for (bool es : {false, true}) {
            const std::string dialect = es ? "es" : "core";
            // The .vert or .frag ending added below tells the compiler which stage it reads.
            const std::string base = "render-test-" + std::string(shader.name) + "-" + dialect;
            EXPECT_EQ(validate(shaderHeader(es) + shader.vertex, base + ".vert"), 0)
                << shader.name << " vertex, " << dialect << ": see /tmp/" << base << ".vert.log";
            EXPECT_EQ(validate(shaderHeader(es) + shader.fragment, base + ".frag"), 0)
                << shader.name << " fragment, " << dialect << ": see /tmp/" << base << ".frag.log";
        }
    }
}

TEST(Shaders, HeaderNamesTheDialect) {
    // Searching backwards from position 0 can match only at the very start.
    EXPECT_EQ(shaderHeader(false).rfind("#version 330 core\n", 0), 0u);
    EXPECT_EQ(shaderHeader(true).rfind("#version 300 es\n", 0), 0u);
    EXPECT_NE(shaderHeader(true).find("precision highp float;"), std::string::npos);
}

}  // namespace
}  // namespace engine::render
