/*
 * Loads a shader's two source files and judges them purely as text: nothing is compiled or run.
 * Loading decides once whether the program turns its picture grey, and that flag is what later
 * picks the texture a node draws. Linking only looks for an entry point, while attribute locations
 * and the uniform count are plain bookkeeping that does not affect drawing.
 */
#include "engine/render/ShaderProgram.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {
std::string lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A file name containing "gray" or "grey" in any case is enough. Otherwise the source needs both a
// dot product and a red luma weight, so a shader that merely uses dot() for lighting does not
// match.
bool looksDesaturating(const std::string& fragmentFile, const std::string& fragmentSource) {
    const std::string name = lowercase(fragmentFile);
    if (name.find("gray") != std::string::npos || name.find("grey") != std::string::npos) return true;
    const bool dot = fragmentSource.find("dot(") != std::string::npos;
    return dot &&
           (fragmentSource.find("0.299") != std::string::npos || fragmentSource.find("0.2126") != std::string::npos);
}
}  // namespace

ShaderProgram* ShaderProgram::createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile) {
    auto* program = new ShaderProgram();
    return autoreleaseIfInitialised(program, program->initWithFilenames(vertexFile, fragmentFile));
}

bool ShaderProgram::initWithFilenames(const std::string& vertexFile, const std::string& fragmentFile) {
    FileUtils* files = FileUtils::getInstance();
    // The vertex file is read first, and a failure there skips the fragment file. File names and
    // the grey flag are set only once both reads succeed.
    if (files->getContents(vertexFile, m_vertexSource) != FileUtils::Status::OK ||
        files->getContents(fragmentFile, m_fragmentSource) != FileUtils::Status::OK) {
        ENGINE_LOG("cannot read the shader files %s and %s", vertexFile.c_str(), fragmentFile.c_str());
        return false;
    }
    m_vertexFile = vertexFile;
    m_fragmentFile = fragmentFile;
    m_greyscale = looksDesaturating(fragmentFile, m_fragmentSource);
    return true;
}

void ShaderProgram::bindAttribLocation(const std::string& name, int location) { m_attributes[name] = location; }

int ShaderProgram::getAttribLocation(const std::string& name) const {
    auto it = m_attributes.find(name);
    return it == m_attributes.end() ? -1 : it->second;
}

bool ShaderProgram::link() {
    m_linked = m_vertexSource.find("main") != std::string::npos && m_fragmentSource.find("main") != std::string::npos;
    if (!m_linked)
        ENGINE_LOG("the shader program %s / %s has no entry point", m_vertexFile.c_str(), m_fragmentFile.c_str());
    return m_linked;
}

void ShaderProgram::updateUniforms() { ++m_uniformUpdates; }

Texture2D* ShaderProgram::textureToDraw(Texture2D* texture, const ShaderProgram* program) {
    if (!program || !texture) return texture;
    if (program->m_greyscale) return texture->getGreyscaleVariant();
    // The flag belongs to the program and is mutable, so it can be set through the const pointer.
    // Without it the message would be logged on each call.
    if (!program->m_reportedUnsupported) {
        program->m_reportedUnsupported = true;
        ENGINE_LOG("shader program %s cannot run on this renderer; drawn without it", program->m_fragmentFile.c_str());
    }
    return texture;
}

}  // namespace engine
