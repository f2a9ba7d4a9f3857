#pragma once
// The three web pages of the settings panel's bottom row. Each address is a
// key of qv.ini's [Quillvane] section, so a build or a user can point them
// elsewhere; the defaults below are used while the key is absent.

struct WebAddress {
  const char* key;
  const char* fallback;
};

namespace WebAddresses {
constexpr WebAddress kDonate{"DonateUrl", "https://quillvane.example/donate"};
constexpr WebAddress kHome{"HomeUrl", "https://quillvane.example/"};
constexpr WebAddress kSocial{"SocialUrl", "https://social.quillvane.example/@quillvane"};
}  // namespace WebAddresses
