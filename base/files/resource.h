#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The interfaces through which every file format is read and written.

namespace liba {

/// An object that has recorded an error refuses all further work with 0 or false, so its user may
/// go on without looking and ask `is_ok` once.
class ErrorBase {
public:
    virtual ~ErrorBase() = default;

    void add_error(std::u16string text) { errors_.push_back(std::move(text)); }
    [[nodiscard]] bool is_ok() const { return errors_.empty(); }

private:
    std::vector<std::u16string> errors_;
};

/// A run of bytes with a position in it.
class Resource : public ErrorBase {
public:
    [[nodiscard]] virtual std::int64_t size() const = 0;
    [[nodiscard]] virtual std::int64_t get_position() const = 0;

    /// The position may lie beyond the end, but not before the start.
    virtual bool set_position(std::int64_t position) = 0;
};

class ResourceReader : public virtual Resource {
public:
    /// The number of bytes read: fewer than asked only at the end or on an error.
    virtual size_t read(std::span<std::byte> buffer) = 0;

    /// The distance moved.
    virtual std::int64_t skip(std::int64_t count) = 0;
};

class ResourceWriter : public virtual Resource {
public:
    /// The number of bytes written: fewer than given only on a full disk or an error.
    virtual size_t write(std::span<const std::byte> bytes) = 0;
};

class ResourceReaderWriterBase : public ResourceReader, public ResourceWriter {};

} // namespace liba
