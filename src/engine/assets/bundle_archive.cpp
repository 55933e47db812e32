/*
 * Converts between the bytes of a zip file and a bundle held in memory, using libzip. Unpacking
 * checks the checksum first, then charges each entry against a budget of bytes and pictures
 * against one of pixels, so a small file cannot claim unlimited memory. Packing writes entries in
 * name order with a fixed date, which keeps the output repeatable. Each failed check becomes a
 * ContentError, which UnpackedBundle turns into text that can be handed to another thread.
 */
#include "engine/assets/bundle_archive.h"

#include <fmt/format.h>
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/assets/content_error.h"
#include "engine/core/encoding.h"
#include "engine/render/bitmap.h"

namespace Engine {
namespace {

// Midnight on 1 January 1980, the earliest that the format can say.
constexpr zip_uint16_t FIXED_TIME = 0;
// A DOS date holds the day in bits 0-4, the month in bits 5-8 and the years since 1980 above them:
// 33 is year 0, month 1, day 1.
constexpr zip_uint16_t FIXED_DATE = (1 << 5) | 1;
constexpr zip_uint64_t READ_CHUNK_BYTES = 256 * 1024;

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;
using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using OpenFile = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

// `problem` continues the sentence: "is empty" is reported as "The bundle is empty".
void Check(bool holds, std::string_view problem) {
    if (!holds) {
        throw ContentError("The bundle " + std::string(problem));
    }
}

// The 0 tells libzip not to free the bytes. It does not copy them either, so they must outlive the
// source and any archive that uses it.
Source SourceOf(std::string_view bytes) {
    return {zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), &zip_source_free};
}

Archive OpenArchive(const Source& source, int flags) {
    Archive archive(zip_open_from_source(source.get(), flags, nullptr), &zip_discard);
    Check(archive != nullptr, "is damaged, or no bundle at all");
    // A successful open takes over the caller's reference. This adds one back, so that `source`
    // and the archive each release their own; a failed open takes none, hence the check comes
    // first.
    zip_source_keep(source.get());
    return archive;
}

/// The bytes grow as they are unpacked, never made at once from the size that the entry claims: a file of a
/// hundred bytes can claim hundreds of megabytes.
std::string ReadEntry(zip_t* archive, const zip_stat_t& entry) {
    const OpenFile file(zip_fopen_index(archive, entry.index, 0), &zip_fclose);
    const std::string damaged = "has a damaged file: " + std::string(entry.name);
    Check(file != nullptr, damaged);
    std::string bytes;
    // The caller must have bounded `entry.size`, or the + 1 could overflow. For a claimed 100
    // bytes the buffer holds 101: the first read asks for 101 and gets 100, the next asks for 1
    // and gets 0, which ends the loop.
    std::string chunk(std::min<zip_uint64_t>(entry.size + 1, READ_CHUNK_BYTES), '\0');
    while (true) {
        // One byte past the claimed size takes the read to the entry's end, where its checksum is verified.
        const zip_uint64_t wanted = std::min<zip_uint64_t>(chunk.size(), entry.size + 1 - bytes.size());
        const zip_int64_t count = zip_fread(file.get(), chunk.data(), wanted);
        Check(count >= 0, damaged);
        if (count == 0) {
            break;
        }
        bytes.append(chunk.data(), count);
        // Stops an entry that holds more than it claims, and keeps the subtraction above from
        // wrapping.
        Check(bytes.size() <= entry.size, damaged);
    }
    Check(bytes.size() == entry.size, damaged);
    return bytes;
}

void AddEntry(zip_t* archive, const std::string& name, std::string_view bytes) {
    Source source = SourceOf(bytes);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source.get(), ZIP_FL_ENC_UTF_8);
    Check(index >= 0, "cannot hold a file named " + name);
    // The archive owns the source once it is added; until then a failure leaves it to be freed
    // here. The bytes are read only at zip_close, so they must last until then.
    source.release();
    zip_file_set_dostime(archive, index, FIXED_TIME, FIXED_DATE, 0);
}

std::string ReadAll(zip_source_t* source) {
    zip_stat_t whole;
    Check(zip_source_stat(source, &whole) == 0 && zip_source_open(source) == 0, "could not be packed");
    std::string bytes(whole.size, '\0');
    zip_source_read(source, bytes.data(), bytes.size());
    zip_source_close(source);
    return bytes;
}

}  // namespace

// Unpack and the decoder share this test, so the pixel budget covers the same files that become
// textures. Case matters.
bool BundleArchive::IsPicture(std::string_view fileName) {
    return fileName.ends_with(".png") || fileName.ends_with(".jpg");
}

std::string_view BundleArchive::AssetNameOf(std::string_view fileName) {
    // A dot counts only after the last slash: "ui/hero.png" gives "ui/hero", while "v1.2/readme"
    // stays whole. The result is a view into the argument.
    const std::size_t last = fileName.find_last_of("./");
    return last != std::string_view::npos && fileName[last] == '.' ? fileName.substr(0, last) : fileName;
}

BundleArchive BundleArchive::Unpack(std::string_view bytes, std::uint32_t crc) {
    if (crc != 0 && crc != Encoding::Crc32(bytes)) {
        throw ContentError(
            fmt::format("The bundle's CRC is {:08x}, not {:08x}", Encoding::Crc32(bytes), crc));
    }
    Check(!bytes.empty(), "is empty");
    const Archive archive = OpenArchive(SourceOf(bytes), ZIP_RDONLY | ZIP_CHECKCONS);

    BundleArchive bundle;
    if (const char* comment = zip_get_archive_comment(archive.get(), nullptr, ZIP_FL_ENC_RAW)) {
        bundle.Name = comment;
    }
    zip_uint64_t room = BundleArchive::MAX_UNPACKED_BYTES;
    std::int64_t pixelRoom = MAX_PICTURE_PIXELS;
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive.get(), 0); ++index) {
        zip_stat_t entry;
        Check(zip_stat_index(archive.get(), index, 0, &entry) == 0, "has a damaged list of files");
        // Checked before the entry is unpacked and before the subtraction, so `room` never wraps.
        // With 256 MiB allowed, a 200 MiB file leaves 56, and a following one of 60 is refused.
        Check(entry.size <= room, "is too large once unpacked");
        room -= entry.size;
        std::string& bytes = bundle.Files[entry.name] = ReadEntry(archive.get(), entry);
        if (IsPicture(entry.name)) {
            // Only its head is read here; its pixels are made when it is first used, and never past this.
            const std::int64_t pixels =
                Bitmap::PixelsClaimedBy({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()})
                    .value_or(0);
            // The budget is 64 * 1048576 = 67108864 pixels, which a single picture of 8192 by 8192
            // uses up exactly. A picture whose size cannot be told counts as 0.
            Check(pixels <= pixelRoom, "has pictures of more pixels than it may hold");
            pixelRoom -= pixels;
        }
    }
    return bundle;
}

std::string BundleArchive::Pack() const {
    Check(!Files.empty(), Name + " has no files");
    // An empty buffer that libzip fills on closing. `target` keeps its own reference, so the
    // packed bytes can still be read once the archive is gone.
    const Source target = SourceOf({});
    Archive archive = OpenArchive(target, ZIP_TRUNCATE);
    for (const auto& [name, bytes] : Files) {
        AddEntry(archive.get(), name, bytes);
    }
    // The name is the comment, which holds at most 65535 bytes of UTF-8.
    Check(Name.size() <= UINT16_MAX && zip_set_archive_comment(archive.get(), Name.data(),
                                                               static_cast<zip_uint16_t>(Name.size())) == 0,
          "cannot be named " + Name);
    Check(zip_close(archive.get()) == 0, "could not be packed");
    // A successful zip_close has already freed the archive, so the deleter must not discard it
    // again. After a failed one the archive still exists, and the deleter frees it as the error is
    // thrown.
    archive.release();
    return ReadAll(target.get());
}

UnpackedBundle UnpackedBundle::Of(std::string_view bytes, std::uint32_t crc) {
    UnpackedBundle unpacked;
    try {
        unpacked.Archive = BundleArchive::Unpack(bytes, crc);
    } catch (const ContentError& error) {
        unpacked.Damage = error.what();
    }
    return unpacked;
}

}  // namespace Engine
