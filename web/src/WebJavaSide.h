#pragma once
#include <string>

// Registers the browser's implementation of the application's Java class (the page's language
// as the system language, addresses opened in a new tab) and gives the framework its way of
// opening addresses. Called once at start, before launching.
void registerJavaSideWeb();

// The page's language (navigator.language) as a locale name: "vi_VN" for every Vietnamese
// variant, otherwise the language tag with '_' for '-' ("en-GB" gives "en_GB").
std::string browserLocale(const std::string& languageTag);
