#include "base/files/file_info.h"

#include "base/files/path.h"
#include "platform/files/folders.h"

namespace os {

FileInfo::FileInfo(std::u16string_view path)
    : path_(liba::system_path(path))
{
    if (const auto status = platform::GetFileAttributesEx(path_)) {
        exists_ = true;
        size_ = status->size;
        creation_time_ = liba::DateTime(status->created);
    }
}

bool FileInfo::move_to(std::u16string_view new_path)
{
    last_error_ = platform::MoveFile(path_, liba::system_path(new_path));
    return !last_error_;
}

} // namespace os
