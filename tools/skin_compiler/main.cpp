#include "platform/files/file.h"
#include "skin_compiler/skin_compiler.h"

#include <iostream>

namespace fs = std::filesystem;

namespace {

/// Returns the mistakes.
std::string build(const fs::path& source, const fs::path& output, const fs::path& pictures)
{
    const skin_compiler::CompiledSkin skin = skin_compiler::compile_file(source);
    if (!skin.mistakes.empty())
        return skin.mistakes;

    const fs::path folder = fs::absolute(output).parent_path();
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    if (!pictures.empty()) {
        std::string mistakes = skin_compiler::install_pictures(skin.pictures, pictures, folder);
        if (!mistakes.empty())
            return mistakes;
    }

    // A build may run again at any moment: the skin takes its name only when it is whole, and in
    // place of the old one or of a link, never through it.
    return platform::replace_host_file(output, skin.image)
               ? ""
               : output.string() + ": can't be written\n";
}

} // namespace

int main(int count, char** arguments)
{
    if (count != 3 && count != 4) {
        std::cerr << "usage: quillory-skin SOURCE.xml OUTPUT.skin [PICTURE_FOLDER]\n"
                     "       quillory-skin --picture SOURCE.png FOLDER\n";
        return 2;
    }
    if (count == 4 && std::string_view(arguments[1]) == "--picture") {
        const std::string problem = skin_compiler::install_picture(arguments[2], arguments[3]);
        std::cerr << problem << (problem.empty() ? "" : "\n");
        return problem.empty() ? 0 : 1;
    }
    const std::string mistakes = build(arguments[1], arguments[2], count == 4 ? arguments[3] : "");
    std::cerr << mistakes;
    return mistakes.empty() ? 0 : 1;
}
