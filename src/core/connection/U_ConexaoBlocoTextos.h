#pragma once

#include <QString>

// The texts of a loaded column, decoded from UTF-8 side by side into shared blocks of memory
// instead of one allocation each: every text is an ordinary QString (terminated, copied and
// changed as any other; a change copies it first while its block is shared) that holds its
// block alive, and a block goes when its last text goes.
class TBlocoTextos {
  public:
    TBlocoTextos() = default;
    TBlocoTextos(const TBlocoTextos&) = delete;
    TBlocoTextos& operator=(const TBlocoTextos&) = delete;
    TBlocoTextos(TBlocoTextos&&) = default;
    TBlocoTextos& operator=(TBlocoTextos&&) = default;

    // The text of n bytes of UTF-8 (an ill-formed text decoded by QString::fromUtf8, alone),
    // cut to at most `limite` characters when `limite` > 0.
    QString Texto(const char* t, qsizetype n, qsizetype limite);

  private:
    // UTF-16 units per block: large enough to spread one allocation over many texts, small
    // enough that a text kept alone holds little memory.
    static constexpr qsizetype kCaracteres = 4096;

    QString::DataPointer bloco_;
    qsizetype usados_ = 0;
};
