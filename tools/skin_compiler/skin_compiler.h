#pragma once

#include "platform/geometry.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace skin_compiler {

/// An image file that a skin draws from.
struct PictureFile {
    std::string name;      ///< Without an extension.
    platform::Size extent; ///< How much of it the skin uses, from its top-left corner.
    std::string place;     ///< "FILE:LINE" of the picture that names it.
};

struct CompiledSkin {
    std::string image; ///< The bytes of the skin file; none when there are mistakes.
    std::vector<PictureFile> pictures;
    std::string mistakes; ///< One line each: "FILE:LINE: what is wrong".
};

/// Compiles the XML that docs/skins.md describes. `path` names it in the mistakes, and what it
/// includes is looked for beside that.
[[nodiscard]] CompiledSkin compile(std::string_view xml,
                                   const std::filesystem::path& path = "skin.xml");
[[nodiscard]] CompiledSkin compile_file(const std::filesystem::path& path);

/// Copies a PNG of at least `extent` into another folder. Its transparency goes into a companion,
/// where the UI looks for it. Returns what went wrong, if anything did.
[[nodiscard]] std::string install_picture(const std::filesystem::path& source,
                                          const std::filesystem::path& folder,
                                          platform::Size extent = {});

/// Installs each picture's PNG, and those made for higher scales. Returns the mistakes.
[[nodiscard]] std::string install_pictures(const std::vector<PictureFile>& pictures,
                                           const std::filesystem::path& from,
                                           const std::filesystem::path& to);

} // namespace skin_compiler
