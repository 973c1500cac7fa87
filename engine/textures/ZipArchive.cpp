/*
 * Unpacks the first entry of a zip archive held in memory by letting minizip read the caller's
 * buffer through callbacks. The Memory cursor on unzipFirstFile's stack goes in as the opaque
 * pointer, openMemory hands it back as the stream, and the read and seek callbacks then move its
 * position. The buffer is not copied, so it must outlive the call.
 */
#include "engine/textures/ZipArchive.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
// minizip reads through these callbacks; the "file" is the caller's buffer.
struct Memory {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

voidpf ZCALLBACK openMemory(voidpf opaque, const char*, int) { return opaque; }

uLong ZCALLBACK readMemory(voidpf, voidpf stream, void* buf, uLong size)
{
    auto* m = static_cast<Memory*>(stream);
    size_t n = std::min<size_t>(size, m->size - m->pos);
    std::memcpy(buf, m->data + m->pos, n);
    m->pos += n;
    return static_cast<uLong>(n);
}

uLong ZCALLBACK writeMemory(voidpf, voidpf, const void*, uLong) { return 0; }

long ZCALLBACK tellMemory(voidpf, voidpf stream) { return static_cast<long>(static_cast<Memory*>(stream)->pos); }

long ZCALLBACK seekMemory(voidpf, voidpf stream, uLong offset, int origin)
{
    auto* m = static_cast<Memory*>(stream);
    size_t base = origin == ZLIB_FILEFUNC_SEEK_SET ? 0 : origin == ZLIB_FILEFUNC_SEEK_CUR ? m->pos : m->size;
    // Keeps pos within size, on which the subtraction in readMemory relies. With 100 bytes and a
    // base of 90, an offset of 10 lands on the end and 11 is refused.
    if (offset > m->size - std::min(base, m->size)) return -1;
    m->pos = base + offset;
    return 0;
}

int ZCALLBACK closeMemory(voidpf, voidpf) { return 0; }

int ZCALLBACK errorMemory(voidpf, voidpf) { return 0; }
} // namespace

bool looksLikeZip(const uint8_t* data, size_t size)
{
    return size >= 4 && data[0] == 'P' && data[1] == 'K' && data[2] == 3 && data[3] == 4;
}

bool unzipFirstFile(const uint8_t* data, size_t size, std::vector<uint8_t>& out)
{
    Memory memory{data, size, 0};
    zlib_filefunc_def io{openMemory, readMemory, writeMemory, tellMemory, seekMemory, closeMemory, errorMemory, &memory};
    unzFile zip = unzOpen2("memory", &io);
    if (!zip) return false;
    bool ok = false;
    unz_file_info info;
    // Empty entries and those of 256 MiB or more are refused before allocating, so the size also
    // fits the int compared below.
    if (unzGoToFirstFile(zip) == UNZ_OK && unzGetCurrentFileInfo(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK &&
        info.uncompressed_size > 0 && info.uncompressed_size < (256u << 20) && unzOpenCurrentFile(zip) == UNZ_OK) {
        out.resize(info.uncompressed_size);
        int n = unzReadCurrentFile(zip, out.data(), static_cast<unsigned>(out.size()));
        // closing checks the CRC of what was read
        ok = n == static_cast<int>(out.size()) && unzCloseCurrentFile(zip) == UNZ_OK;
    }
    unzClose(zip);
    // Drops partly read or corrupt bytes.
    if (!ok) out.clear();
    return ok;
}

} // namespace engine
