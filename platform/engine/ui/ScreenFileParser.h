#pragma once
#include <string>
#include <vector>

#include "engine/base/Result.h"
#include "engine/ui/ScreenNodeDescription.h"

namespace engine {

class JsonReader;

// Reads and checks a screen file (format "quorvel-screen", version 1) into specs. A bad file
// gives a failure whose message names the file, the member and what was expected, such as
// "res/GUIGame.csb: root.children[2].opacity: expected an integer 0..255".
// Members the format does not know are reported in `warnings` and otherwise ignored.
class ScreenFileParser {
public:
    static Result<ScreenFileDescription> parse(const std::string& file, const std::string& text,
                                               std::vector<std::string>* warnings = nullptr);

private:
    explicit ScreenFileParser(std::vector<std::string>* warnings) : m_warnings(warnings) {}
    ScreenNodeDescription parseNode(const JsonReader& node, int depth = 0);
    LayoutSpec parseLayout(const JsonReader& layout);
    void warnUnknownMembers(const JsonReader& object, const std::vector<const char*>& known);

    std::vector<std::string>* m_warnings;
};

}  // namespace engine
