#include "Oru/App/Storage/Rijndael.h"

#include <algorithm>

#include "Vell/Core/Exception.h"

namespace Oru::App::Storage {
namespace {

struct Tables {
    std::uint8_t sbox[256];
    std::uint8_t inv[256];
    // Products used by the inverse column mix.
    std::uint8_t m9[256], m11[256], m13[256], m14[256];
};

std::uint8_t XTime(std::uint8_t b) {
    return static_cast<std::uint8_t>((b << 1) ^ ((b & 0x80) ? 0x1B : 0));
}

std::uint8_t Mul(std::uint8_t a, std::uint8_t b) {
    std::uint8_t r = 0;
    while (b) {
        if (b & 1) r ^= a;
        a = XTime(a);
        b >>= 1;
    }
    return r;
}

// The S-box from its definition (multiplicative inverse in GF(2^8), then the
// affine map), so there is no hand-copied table to get wrong.
const Tables& Boxes() {
    static const Tables t = [] {
        Tables x{};
        for (int i = 0; i < 256; ++i) {
            std::uint8_t inverse = 0;
            if (i != 0)
                for (int j = 1; j < 256; ++j)
                    if (Mul(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(j)) == 1) {
                        inverse = static_cast<std::uint8_t>(j);
                        break;
                    }
            std::uint8_t s = inverse;
            std::uint8_t r = inverse;
            for (int k = 0; k < 4; ++k) {
                r = static_cast<std::uint8_t>((r << 1) | (r >> 7));
                s ^= r;
            }
            s ^= 0x63;
            x.sbox[i] = s;
            x.inv[s] = static_cast<std::uint8_t>(i);
            const auto b = static_cast<std::uint8_t>(i);
            x.m9[i] = Mul(b, 9);
            x.m11[i] = Mul(b, 11);
            x.m13[i] = Mul(b, 13);
            x.m14[i] = Mul(b, 14);
        }
        return x;
    }();
    return t;
}

// Row shifts by block length: 4 and 6 columns shift 1, 2, 3; 8 columns shift 1, 3, 4.
int Shift(int nb, int row) {
    if (row == 0) return 0;
    if (nb == 8) return row == 1 ? 1 : (row == 2 ? 3 : 4);
    return row;
}

}  // namespace

Rijndael::Rijndael(std::size_t blockBytes, std::span<const std::uint8_t> key) {
    auto valid = [](std::size_t n) { return n == 16 || n == 24 || n == 32; };
    if (!valid(blockBytes))
        throw Vell::ArgumentError("Specified block size is not valid for this algorithm.");
    if (!valid(key.size()))
        throw Vell::ArgumentError("Specified key is not a valid size for this algorithm.");
    nb_ = static_cast<int>(blockBytes / 4);
    const int nk = static_cast<int>(key.size() / 4);
    nr_ = std::max(nb_, nk) + 6;

    const Tables& t = Boxes();
    const int words = nb_ * (nr_ + 1);
    std::uint8_t* w = roundKeys_.data();
    std::copy(key.begin(), key.end(), w);
    std::uint8_t rcon = 1;
    for (int i = nk; i < words; ++i) {
        std::uint8_t tmp[4] = {w[4 * (i - 1)], w[4 * (i - 1) + 1], w[4 * (i - 1) + 2], w[4 * (i - 1) + 3]};
        if (i % nk == 0) {
            const std::uint8_t first = tmp[0];
            tmp[0] = static_cast<std::uint8_t>(t.sbox[tmp[1]] ^ rcon);
            tmp[1] = t.sbox[tmp[2]];
            tmp[2] = t.sbox[tmp[3]];
            tmp[3] = t.sbox[first];
            rcon = XTime(rcon);
        } else if (nk > 6 && i % nk == 4) {
            for (auto& b : tmp) b = t.sbox[b];
        }
        for (int k = 0; k < 4; ++k) w[4 * i + k] = static_cast<std::uint8_t>(w[4 * (i - nk) + k] ^ tmp[k]);
    }
}

void Rijndael::EncryptBlock(std::uint8_t* s) const {
    const Tables& t = Boxes();
    const int n = nb_ * 4;
    std::uint8_t tmp[32];
    auto addKey = [&](int round) {
        for (int i = 0; i < n; ++i) s[i] ^= roundKeys_[static_cast<std::size_t>(round * n + i)];
    };
    addKey(0);
    for (int round = 1; round <= nr_; ++round) {
        // SubBytes and ShiftRows; byte (row r, column c) lives at s[4c + r].
        for (int c = 0; c < nb_; ++c)
            for (int r = 0; r < 4; ++r) tmp[4 * c + r] = t.sbox[s[4 * ((c + Shift(nb_, r)) % nb_) + r]];
        if (round != nr_) {
            for (int c = 0; c < nb_; ++c) {
                std::uint8_t* col = tmp + 4 * c;
                const std::uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
                s[4 * c + 0] = static_cast<std::uint8_t>(XTime(a0) ^ (XTime(a1) ^ a1) ^ a2 ^ a3);
                s[4 * c + 1] = static_cast<std::uint8_t>(a0 ^ XTime(a1) ^ (XTime(a2) ^ a2) ^ a3);
                s[4 * c + 2] = static_cast<std::uint8_t>(a0 ^ a1 ^ XTime(a2) ^ (XTime(a3) ^ a3));
                s[4 * c + 3] = static_cast<std::uint8_t>((XTime(a0) ^ a0) ^ a1 ^ a2 ^ XTime(a3));
            }
        } else {
            std::copy(tmp, tmp + n, s);
        }
        addKey(round);
    }
}

void Rijndael::DecryptBlock(std::uint8_t* s) const {
    const Tables& t = Boxes();
    const int n = nb_ * 4;
    std::uint8_t tmp[32];
    auto addKey = [&](int round) {
        for (int i = 0; i < n; ++i) s[i] ^= roundKeys_[static_cast<std::size_t>(round * n + i)];
    };
    addKey(nr_);
    for (int round = nr_ - 1; round >= 0; --round) {
        // Inverse ShiftRows and SubBytes.
        for (int c = 0; c < nb_; ++c)
            for (int r = 0; r < 4; ++r) tmp[4 * ((c + Shift(nb_, r)) % nb_) + r] = t.inv[s[4 * c + r]];
        std::copy(tmp, tmp + n, s);
        addKey(round);
        if (round != 0) {
            for (int c = 0; c < nb_; ++c) {
                std::uint8_t* col = s + 4 * c;
                const std::uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
                col[0] = static_cast<std::uint8_t>(t.m14[a0] ^ t.m11[a1] ^ t.m13[a2] ^ t.m9[a3]);
                col[1] = static_cast<std::uint8_t>(t.m9[a0] ^ t.m14[a1] ^ t.m11[a2] ^ t.m13[a3]);
                col[2] = static_cast<std::uint8_t>(t.m13[a0] ^ t.m9[a1] ^ t.m14[a2] ^ t.m11[a3]);
                col[3] = static_cast<std::uint8_t>(t.m11[a0] ^ t.m13[a1] ^ t.m9[a2] ^ t.m14[a3]);
            }
        }
    }
}

}  // namespace Oru::App::Storage
