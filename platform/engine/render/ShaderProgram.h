#pragma once
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"

namespace engine {

class Texture2D;

// A shader program made from a vertex and a fragment file. The SDL backend cannot run GLSL:
// it recognises the desaturating program and draws its nodes in grey, and draws nodes with
// any other program normally (saying so once in the log).
class ShaderProgram : public Ref {
public:
    static constexpr const char* ATTRIBUTE_NAME_POSITION = "a_position";
    static constexpr const char* ATTRIBUTE_NAME_COLOR = "a_color";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
    static constexpr int VERTEX_ATTRIB_POSITION = 0;
    static constexpr int VERTEX_ATTRIB_COLOR = 1;
    static constexpr int VERTEX_ATTRIB_TEX_COORD = 2;

    // Null (with a log line) when either file cannot be read.
    static ShaderProgram* createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile);
    bool initWithFilenames(const std::string& vertexFile, const std::string& fragmentFile);

    void bindAttribLocation(const std::string& name, int location);
    // -1 for a name never bound.
    int getAttribLocation(const std::string& name) const;
    // Checks that both stages have an entry point; false (with a log line) otherwise.
    bool link();
    bool isLinked() const { return m_linked; }
    void updateUniforms();
    void use() {}
    size_t getUniformUpdates() const { return m_uniformUpdates; }

    const std::string& getVertexSource() const { return m_vertexSource; }
    const std::string& getFragmentSource() const { return m_fragmentSource; }
    // Whether this is the desaturating program (by its file names or its luma weights).
    bool isGreyscale() const { return m_greyscale; }

    // What a node carrying `program` draws in place of `texture`.
    static Texture2D* textureToDraw(Texture2D* texture, const ShaderProgram* program);

protected:
    ShaderProgram() = default;

private:
    std::string m_vertexFile;
    std::string m_fragmentFile;
    std::string m_vertexSource;
    std::string m_fragmentSource;
    std::unordered_map<std::string, int> m_attributes;
    bool m_linked = false;
    bool m_greyscale = false;
    size_t m_uniformUpdates = 0;
    mutable bool m_reportedUnsupported = false;
};

}  // namespace engine
