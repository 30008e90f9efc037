#pragma once

namespace mf {

// The game's outside addresses. Placeholders until the store listings exist; the release
// build replaces them.
inline constexpr const char* kApplicationIdentifier = "com.marrowfen.wildhunt";
// The animal selection screen's share text and rating page: the store page and the store
// app's deep link, each up to the key the application identifier follows.
inline constexpr const char* kShareLinkPrefix = "https://store.example.com/apps/details?id=";
inline constexpr const char* kRateLinkPrefix = "market://details?id=";
inline constexpr const char* kPrivacyPolicyLink = "https://marrowfen.example.com/privacy-policy";
// The store pages of the studio's other games: the main menu's two links, then the
// other-games panel.
inline constexpr const char* kRatLink = "https://store.example.com/apps/details?id=com.marrowfen.rivals";
inline constexpr const char* kPromo1Link = "https://store.example.com/apps/details?id=com.marrowfen.safari";
inline constexpr const char* kOtherGameLinks[] = {
    "https://store.example.com/apps/details?id=com.marrowfen.wolfpack",
    "https://store.example.com/apps/details?id=com.marrowfen.reefhunt",
};

}  // namespace mf
