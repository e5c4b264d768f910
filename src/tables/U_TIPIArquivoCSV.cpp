#include "U_TIPIArquivoCSV.h"

#include <algorithm>
#include <cstring>

#include "U_Win1252.h"

namespace {

const QByteArray kBOM = QByteArrayLiteral("\xEF\xBB\xBF");

bool SoAscii(const QByteArray& Bytes) {
    for (char c : Bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// The character of each Windows-1252 byte, read through the decoder itself once; empty when a
// byte does not read as one UTF-16 unit (its values are then decoded as a whole).
const QString& CaracteresWin1252() {
    static const QString tabela = [] {
        QString t;
        for (int i = 0; i < 256; ++i) {
            const QString c = Win1252::Decodificar(QByteArray(1, char(i)));
            if (c.size() != 1)
                return QString();
            t += c;
        }
        return t;
    }();
    return tabela;
}

}  // namespace

TArquivoCSVTIPI::TArquivoCSVTIPI(const QByteArray& Bytes) : bytes_(Bytes) {
    utf8_ = bytes_.startsWith(kBOM) || (!SoAscii(bytes_) && bytes_.isValidUtf8());
}

qsizetype TArquivoCSVTIPI::FimRegistro(qsizetype inicio, bool aspas) const {
    const qsizetype n = bytes_.size();
    const char* b = bytes_.constData();
    qsizetype i = inicio;
    while (i < n) {
        const char c = b[i];
        if (c == '\r' || c == '\n')
            return i;
        // Only a quote that opens a value (at the record's start or after a ";") opens a
        // quoted run; the run goes to the next lone quote, a doubled one staying inside.
        if (aspas && c == '"' && (i == inicio || b[i - 1] == ';')) {
            for (;;) {
                const void* q = std::memchr(b + i + 1, '"', std::size_t(n - i - 1));
                if (q == nullptr)
                    return -1;
                i = static_cast<const char*>(q) - b + 1;
                if (i >= n || b[i] != '"')
                    break;
            }
            continue;
        }
        ++i;
    }
    return n;
}

bool TArquivoCSVTIPI::Ler(TRegistro& Registro) {
    if (pos_ >= bytes_.size())
        return false;
    qsizetype fim = FimRegistro(pos_, true);
    if (fim < 0)
        fim = FimRegistro(pos_, false);
    // Views of the file's bytes: a record costs no copy unless it is changed.
    Registro.Conteudo = QByteArray::fromRawData(bytes_.constData() + pos_, fim - pos_);
    qsizetype depois = fim;
    if (depois < bytes_.size() && bytes_.at(depois) == '\r')
        ++depois;
    if (depois < bytes_.size() && bytes_.at(depois) == '\n' &&
        (depois == fim || bytes_.at(fim) == '\r'))
        ++depois;
    Registro.Fim = QByteArray::fromRawData(bytes_.constData() + fim, depois - fim);
    pos_ = depois;
    return true;
}

qint64 TArquivoCSVTIPI::ContarLinhas() const {
    // Every CR and every LF ends a line, but for the LF of a CR LF.
    const char* d = bytes_.constData();
    const qsizetype n = bytes_.size();
    const auto proximo = [d, n](const char* p, char c) {
        return static_cast<const char*>(std::memchr(p, c, std::size_t(d + n - p)));
    };
    qint64 linhas = 0;
    for (const char* p = d; (p = proximo(p, '\r')); ++p)
        ++linhas;
    for (const char* p = d; (p = proximo(p, '\n')); ++p)
        linhas += p == d || p[-1] != '\r';
    if (n > 0 && d[n - 1] != '\n' && d[n - 1] != '\r')
        ++linhas;
    return linhas;
}

QString TArquivoCSVTIPI::Decodificar(const QByteArray& Conteudo) const {
    if (!utf8_)
        return Win1252::Decodificar(Conteudo);
    return QString::fromUtf8(Conteudo.startsWith(kBOM) ? Conteudo.mid(kBOM.size()) : Conteudo);
}

QStringList TArquivoCSVTIPI::Dividir(const QString& Texto) {
    QStringList valores;
    valores.reserve(Texto.count(u';') + 1);
    QString valor;
    const QChar* d = Texto.constData();
    const qsizetype n = Texto.size();
    // The characters from `trecho` on are taken as they stand, in one go, up to the next
    // character that ends a value or is not part of it (a delimiting or doubled quote).
    qsizetype trecho = 0;
    const auto juntar = [&](qsizetype ate) {
        if (ate > trecho)
            valor.append(d + trecho, ate - trecho);
    };
    bool inicioValor = true;
    bool entreAspas = false;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = d[i];
        if (entreAspas) {
            if (c == u'"') {
                juntar(i);
                if (i + 1 < n && d[i + 1] == u'"') {
                    // A doubled quote is one quote of the value.
                    ++i;
                    trecho = i;
                } else {
                    entreAspas = false;
                    trecho = i + 1;
                }
            }
            continue;
        }
        if (c == u';') {
            juntar(i);
            valores.append(std::move(valor));
            valor = QString();
            trecho = i + 1;
            inicioValor = true;
            continue;
        }
        // Only a quote that opens a value delimits it, and only when it is closed further on.
        if (c == u'"' && inicioValor && Texto.indexOf(u'"', i + 1) >= 0) {
            entreAspas = true;
            trecho = i + 1;
        }
        inicioValor = false;
    }
    juntar(n);
    if (!inicioValor || entreAspas || n == 0)
        valores << valor;
    return valores;
}

void TArquivoCSVTIPI::DividirBytes(const QByteArray& Conteudo,
                                   std::vector<TTrecho>& Trechos) const {
    Trechos.clear();
    const char* d = Conteudo.constData();
    const qsizetype n = Conteudo.size();
    // The position of the first `c` in [de, n), or n.
    const auto achar = [d, n](char c, qsizetype de) {
        const void* p = std::memchr(d + de, c, std::size_t(n - de));
        return p != nullptr ? qsizetype(static_cast<const char*>(p) - d) : n;
    };
    qsizetype i = utf8_ && Conteudo.startsWith(kBOM) ? kBOM.size() : 0;
    const qsizetype inicioTexto = i;
    for (;;) {
        // Where the value's plain part starts: past its quoted run, when it opens with one.
        qsizetype j = i;
        if (i < n && d[i] == '"' && achar('"', i + 1) < n) {
            // The run ends at the next lone quote, a doubled one staying inside; left open,
            // it takes the rest of the record.
            bool aberta = true;
            j = i + 1;
            while (aberta) {
                const qsizetype q = achar('"', j);
                if (q >= n)
                    break;
                if (q + 1 < n && d[q + 1] == '"') {
                    j = q + 2;
                    continue;
                }
                j = q + 1;
                aberta = false;
            }
            if (aberta) {
                Trechos.push_back(TTrecho{i, n - i, true});
                return;
            }
        }
        const qsizetype fim = achar(';', j);
        const TTrecho trecho{i, fim - i, achar('"', i) < fim};
        if (fim < n) {
            Trechos.push_back(trecho);
            i = fim + 1;
            continue;
        }
        // A ";" that ends the text opens no further value; an empty text is one empty value.
        if (i < n || n == inicioTexto)
            Trechos.push_back(trecho);
        return;
    }
}

QString TArquivoCSVTIPI::Valor(const QByteArray& Conteudo, const TTrecho& Trecho) const {
    const char* d = Conteudo.constData() + Trecho.Inicio;
    if (Trecho.Aspas) {
        // The usual quoted value, a text between two quotes and no other: that text.
        if (Trecho.Tamanho >= 2 && d[0] == '"' && d[Trecho.Tamanho - 1] == '"' &&
            std::memchr(d + 1, '"', std::size_t(Trecho.Tamanho - 2)) == nullptr)
            return DecodificarBytes(d + 1, Trecho.Tamanho - 2);
        // Its quotes are read as Dividir reads them: within one value, whether a quote opens
        // it depends only on the quotes of the value itself.
        return Dividir(DecodificarBytes(d, Trecho.Tamanho)).value(0);
    }
    return DecodificarBytes(d, Trecho.Tamanho);
}

QString TArquivoCSVTIPI::DecodificarBytes(const char* Dados, qsizetype Tamanho) const {
    if (utf8_)
        return QString::fromUtf8(Dados, Tamanho);
    const QString& tabela = CaracteresWin1252();
    if (tabela.isEmpty())
        return Win1252::Decodificar(QByteArray(Dados, Tamanho));
    QString texto(Tamanho, Qt::Uninitialized);
    QChar* o = texto.data();
    const QChar* t = tabela.constData();
    for (qsizetype i = 0; i < Tamanho; ++i)
        o[i] = t[quint8(Dados[i])];
    return texto;
}
