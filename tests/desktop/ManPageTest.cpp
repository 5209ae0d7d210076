/*
 * Checks how the options of a CommandLine become roff text for a manual page. ManPage::fill puts
 * the paragraphs in the place of the template's marker line, ManPage::options makes the paragraphs
 * alone, and ManPage::escape protects a single piece of text.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "BuildSettings.h"
#include "CommandLine.h"
#include "ManPage.h"

namespace {

TEST(ManPage, EveryOptionOfTheCommandLineIsAParagraphWithItsHelpText) {
    const CommandLine commandLine;
    const std::string page = ManPage::fill(".TH X 6\n.SH OPTIONS\n%OPTIONS%\n.SH FILES\n", commandLine);
    // rfind with position 0 can match only at the very start, so this is a "begins with" test; a
    // failure prints the whole page.
    ASSERT_EQ(page.rfind(".TH X 6\n.SH OPTIONS\n.TP\n.B \\-\\-headless\nNo window", 0), 0u) << page;
    EXPECT_NE(page.find("\n.SH FILES\n"), std::string::npos);
    EXPECT_EQ(page.find("%OPTIONS%"), std::string::npos);
    EXPECT_NE(page.find("\n.BI \\-\\-frames \" N\"\nStop after N frames.\n"), std::string::npos) << page;
    EXPECT_NE(page.find("\n.BR \\-h \", \" \\-\\-help\nShow this help and exit.\n"), std::string::npos) << page;
    EXPECT_NE(page.find("\n.B \\-\\-\nEnd of the options"), std::string::npos) << page;
    // The server's default is the build's, as --help says it.
    EXPECT_NE(commandLine.usage().find("(default " QUORVEL_SERVER_HOST ":" QUORVEL_SERVER_PORT ")"), std::string::npos);
    EXPECT_NE(page.find("(default " QUORVEL_SERVER_HOST ":" QUORVEL_SERVER_PORT ")"), std::string::npos) << page;
    size_t paragraphs = 0;
    for (size_t at = page.find(".TP\n"); at != std::string::npos; at = page.find(".TP\n", at + 1)) ++paragraphs;
    EXPECT_EQ(paragraphs, commandLine.options().size());
}

TEST(ManPage, TextIsWrappedAndEscapedSoRoffPrintsItLiterally) {
    EXPECT_EQ(ManPage::escape("--log a\\b"), "\\-\\-log a\\eb");
    EXPECT_EQ(ManPage::escape(".hidden"), "\\&.hidden");
    EXPECT_EQ(ManPage::escape("'quoted"), "\\&'quoted");
    CommandLine commandLine;
    // The 60 letters and " .request" take 69 columns and " 'quote" brings them to 76, so a line
    // below 80 has to break at or before "and", close to the words that start with a control
    // character.
    commandLine.addOption({"--dots", "", std::string(60, 'a') + " .request 'quote and more words to wrap", {}});
    std::istringstream lines(ManPage::options(commandLine));
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LT(line.size(), 80u) << line;
        EXPECT_TRUE(line[0] != '\'' && (line[0] != '.' || line.rfind(".TP", 0) == 0 || line.rfind(".B", 0) == 0))
            << "a text line that roff would take for a request: " << line;
    }
}

TEST(ManPage, ATemplateWithoutItsMarkerGivesNothing) {
    EXPECT_EQ(ManPage::fill(".TH X 6\n.SH OPTIONS\n", CommandLine()), "");
    // The marker counts only when it has a line to itself.
    EXPECT_EQ(ManPage::fill("%OPTIONS% inline\n", CommandLine()), "");
    EXPECT_EQ(ManPage::fill("%OPTIONS%\n", CommandLine()).rfind(".TP\n", 0), 0u);
}

}  // namespace
