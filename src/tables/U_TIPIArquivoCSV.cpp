#include "U_TIPIArquivoCSV.h"

#include "U_Win1252.h"

namespace {

const QByteArray kBOM = QByteArrayLiteral("\xEF\xBB\xBF");

bool SoAscii(const QByteArray& Bytes) {
    for (char c : Bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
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
    Registro.Conteudo = bytes_.mid(pos_, fim - pos_);
    qsizetype depois = fim;
    if (depois < bytes_.size() && bytes_.at(depois) == '\r')
        ++depois;
    if (depois < bytes_.size() && bytes_.at(depois) == '\n' &&
        (depois == fim || bytes_.at(fim) == '\r'))
        ++depois;
    Registro.Fim = bytes_.mid(fim, depois - fim);
    pos_ = depois;
    return true;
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
