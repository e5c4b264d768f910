#include "U_TextoIni.h"

#include <QStringDecoder>

#include "U_VorstalException.h"
#include "U_Win1252.h"

namespace TextoIni {

QString Decodificar(const QByteArray& bytes, const QString& arquivo) {
    const std::optional<QStringConverter::Encoding> marca =
        QStringConverter::encodingForData(QByteArrayView(bytes.constData(), bytes.size()));
    if (!marca)
        return Win1252::Decodificar(bytes);
    // Default flags: the byte order mark is dropped.
    QStringDecoder decodificador(*marca);
    QString texto = decodificador.decode(bytes);
    if (decodificador.hasError())
        throw EVorstalError(
            QStringLiteral("O arquivo de configuração %1 não pode ser lido: o texto não está na "
                           "codificação indicada no início do arquivo (%2).")
                .arg(arquivo, QString::fromLatin1(QStringConverter::nameForEncoding(*marca))));
    return texto;
}

QStringList Linhas(const QString& texto) {
    QString t = texto;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (t.isEmpty())
        return {};
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    return t.split(QLatin1Char('\n'));
}

QStringList LinhasDoArquivo(const QByteArray& bytes, const QString& arquivo) {
    return Linhas(Decodificar(bytes, arquivo));
}

}  // namespace TextoIni
