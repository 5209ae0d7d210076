#pragma once
#include <string>

namespace plugins {

// What a share posts. The kind codes are the plug-in's own.
struct SocialShareInfo {
    static constexpr int kLink = 1;
    static constexpr int kPhoto = 2;

    int type = kLink;
    std::string link;
    std::string title;
    std::string text;
    // Path of a picture file, for photo shares.
    std::string image;
};

}  // namespace plugins
