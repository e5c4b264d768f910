/*
 * Examines a text file in one pass of 64 KB blocks, so its size does not matter to memory. Each
 * block goes through the line and blank count and then through the UTF-8 validator. Both keep
 * their state between blocks, so a CR LF pair or a multi-byte character cut by a block's end is
 * still judged as one.
 */
#include "U_ExameArquivoTexto.h"

#include <QFile>

#include "U_VorstalException.h"

namespace {

// UTF-8 read a block at a time: a sequence may straddle two blocks.
class TValidadorUtf8 {
  public:
    void Ler(const unsigned char* p, const unsigned char* fim) {
        for (; p < fim && FValido; ++p) {
            const unsigned char b = *p;
            // Inside a sequence, b must be a continuation byte. The narrowed range holds for the
            // first one only and is then widened back to 80-BF.
            if (FFaltam > 0) {
                if (b < FMinimo || b > FMaximo) {
                    FValido = false;
                    return;
                }
                FMinimo = 0x80;
                FMaximo = 0xBF;
                if (--FFaltam == 0)
                    FMultibyte = true;
                continue;
            }
            if (b < 0x80)
                continue;
            // The first continuation byte's range rules out overlong forms, surrogates and
            // code points past U+10FFFF.
            FMinimo = 0x80;
            FMaximo = 0xBF;
            // C0, C1, F5 and above, and a continuation byte with no lead fall to the last branch.
            // E0 80 80 fails later, because after E0 the minimum is A0.
            if (b >= 0xC2 && b <= 0xDF) {
                FFaltam = 1;
            } else if (b >= 0xE0 && b <= 0xEF) {
                FFaltam = 2;
                if (b == 0xE0)
                    FMinimo = 0xA0;
                else if (b == 0xED)
                    FMaximo = 0x9F;
            } else if (b >= 0xF0 && b <= 0xF4) {
                FFaltam = 3;
                if (b == 0xF0)
                    FMinimo = 0x90;
                else if (b == 0xF4)
                    FMaximo = 0x8F;
            } else {
                FValido = false;
            }
        }
    }
    // A sequence still open at the end of the file makes this false, as does pure ASCII. A UTF-8
    // byte order mark alone is enough for true.
    bool Utf8() const { return FValido && FFaltam == 0 && FMultibyte; }

  private:
    bool FValido = true;
    bool FMultibyte = false;
    int FFaltam = 0;
    unsigned char FMinimo = 0x80;
    unsigned char FMaximo = 0xBF;
};

}  // namespace

TExameArquivoTexto TExameArquivoTexto::Examinar(const QString& Caminho) {
    QFile arquivo(Caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EVorstalError(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2")
                                .arg(Caminho, arquivo.errorString()));
    TExameArquivoTexto exame;
    TValidadorUtf8 utf8;
    bool anteriorCR = false;
    // Starting as a line end makes an empty file count zero lines.
    char ultimo = '\n';
    while (!arquivo.atEnd()) {
        const QByteArray bloco = arquivo.read(64 * 1024);
        if (bloco.isEmpty())
            break;
        for (const char c : bloco) {
            // CR counts the line and the LF right after it is skipped: "a", CR LF, "b" gives one
            // at the CR and one for the unfinished last line, two in all.
            if (c == '\n') {
                if (!anteriorCR)
                    ++exame.Linhas;
                anteriorCR = false;
            } else if (c == '\r') {
                ++exame.Linhas;
                anteriorCR = true;
            } else {
                anteriorCR = false;
                if (c != ' ' && c != '\t' && c != '\v' && c != '\f')
                    exame.ComTexto = true;
            }
        }
        const auto* p = reinterpret_cast<const unsigned char*>(bloco.constData());
        utf8.Ler(p, p + bloco.size());
        ultimo = bloco.back();
    }
    // A failed read also ends the loop with an empty block, so the error is checked before the
    // counts are used.
    if (arquivo.error() != QFileDevice::NoError)
        throw EVorstalError(QStringLiteral("Falha na leitura do arquivo \"%1\": %2")
                                .arg(Caminho, arquivo.errorString()));
    if (ultimo != '\n' && ultimo != '\r')
        ++exame.Linhas;
    exame.Utf8 = utf8.Utf8();
    return exame;
}
