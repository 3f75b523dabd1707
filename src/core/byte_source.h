#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_io.h"

namespace quillfen {

// Bytes handed out a piece at a time, in order, to be written: the page,
// read on a writing thread while the editor goes on changing its own copy,
// or bytes in memory. Size() and Pieces() may be called from any thread.
class ByteSource {
  public:
    virtual ~ByteSource() = default;

    virtual std::uint64_t Size() const = 0;
    // Calls `take` with the bytes in order, all Size() of them; each piece is
    // valid during its call only. Stops at the first failure `take` returns,
    // and returns it.
    using Take = std::function<IoResult(std::string_view piece)>;
    virtual IoResult Pieces(const Take& take) const = 0;
    // The same for the bytes from offset `from` on.
    virtual IoResult PiecesFrom(std::uint64_t from, const Take& take) const;
};

// Bytes in memory, which must stay as they are while they are read.
class ViewSource : public ByteSource {
  public:
    explicit ViewSource(std::string_view bytes) : bytes_(bytes) {}
    std::uint64_t Size() const override { return bytes_.size(); }
    IoResult Pieces(const Take& take) const override;

  private:
    std::string_view bytes_;
};

// Bytes the source owns.
class StringSource : public ByteSource {
  public:
    explicit StringSource(std::string bytes) : bytes_(std::move(bytes)) {}
    std::uint64_t Size() const override { return bytes_.size(); }
    IoResult Pieces(const Take& take) const override;

  private:
    std::string bytes_;
};

// Several sources one after another; they must outlive it.
class JoinedSource : public ByteSource {
  public:
    explicit JoinedSource(std::vector<const ByteSource*> parts) : parts_(std::move(parts)) {}
    std::uint64_t Size() const override;
    IoResult Pieces(const Take& take) const override;

  private:
    std::vector<const ByteSource*> parts_;
};

// All of a source's bytes in one string.
std::string CollectBytes(const ByteSource& source);

}  // namespace quillfen
