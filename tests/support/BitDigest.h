#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

/** A 64-bit FNV-1a digest of samples' bit patterns, each sample's bytes from the least significant: two renders
    with one digest hold the same bits. */
class BitDigest
{
public:
    void add (const float* samples, std::size_t count) noexcept
    {
        for (std::size_t i = 0; i < count; ++i)
        {
            std::uint32_t bits;
            std::memcpy (&bits, samples + i, sizeof (bits));
            for (int byte = 0; byte < 4; ++byte)
                digest = (digest ^ ((bits >> (8 * byte)) & 0xffu)) * 0x100000001b3u;
        }
    }

    std::uint64_t value() const noexcept { return digest; }

private:
    std::uint64_t digest = 0xcbf29ce484222325u;
};
