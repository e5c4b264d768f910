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
    bool inicioValor = true;
    bool entreAspas = false;
    for (qsizetype i = inicio; i < n; ++i) {
        const char c = b[i];
        if (entreAspas) {
            if (c == '"') {
                if (i + 1 < n && b[i + 1] == '"')
                    ++i;
                else
                    entreAspas = false;
            }
            continue;
        }
        if (c == '\r' || c == '\n')
            return i;
        if (aspas && inicioValor && c == '"')
            entreAspas = true;
        inicioValor = c == ';';
    }
    return entreAspas ? -1 : n;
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
    qint64 linhas = std::count(d, d + n, '\r');
    for (const char* p = d;
         (p = static_cast<const char*>(std::memchr(p, '\n', std::size_t(d + n - p)))); ++p)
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
    qsizetype n = Conteudo.size();
    qsizetype i = 0;
    if (utf8_ && Conteudo.startsWith(kBOM))
        i = kBOM.size();
    const qsizetype inicioTexto = i;
    TTrecho trecho{i, 0, false};
    bool inicioValor = true;
    bool entreAspas = false;
    for (; i < n; ++i) {
        const char c = d[i];
        if (c == '"')
            trecho.Aspas = true;
        if (entreAspas) {
            if (c == '"') {
                if (i + 1 < n && d[i + 1] == '"')
                    ++i;
                else
                    entreAspas = false;
            }
            continue;
        }
        if (c == ';') {
            trecho.Tamanho = i - trecho.Inicio;
            Trechos.push_back(trecho);
            trecho = TTrecho{i + 1, 0, false};
            inicioValor = true;
            continue;
        }
        if (c == '"' && inicioValor && std::memchr(d + i + 1, '"', std::size_t(n - i - 1)))
            entreAspas = true;
        inicioValor = false;
    }
    if (!inicioValor || entreAspas || n == inicioTexto) {
        trecho.Tamanho = n - trecho.Inicio;
        Trechos.push_back(trecho);
    }
}

QString TArquivoCSVTIPI::Valor(const QByteArray& Conteudo, const TTrecho& Trecho) const {
    const char* d = Conteudo.constData() + Trecho.Inicio;
    if (Trecho.Aspas) {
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
