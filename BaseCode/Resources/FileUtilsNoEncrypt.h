#pragma once
#include "engine/io/FileUtils.h"

// The plain file-access layer installed while decryption is off.
class FileUtilsNoEncrypt : public engine::FileUtils {};
