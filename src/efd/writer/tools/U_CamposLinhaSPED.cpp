/*
 * Splits one line of the file into fields and reads amounts from them, turning a failed conversion
 * into an error that says where the text stood.
 */
#include "U_CamposLinhaSPED.h"

#include "U_VorstalException.h"

namespace CamposLinhaSPED {

QStringList Campos(const QString& Linha) {
    // The leading mark gives an empty part 0: "|C195|X|" becomes "", "C195", "X", "".
    return Linha.trimmed().split(QLatin1Char('|'));
}

QString Campo(const QStringList& Campos, int Indice) {
    return Indice < Campos.size() ? Campos.at(Indice).trimmed() : QString();
}

Currency Valor(const QStringList& Campos, int Indice, const char* Nome, qint64 NumLinha) {
    const QString v = Campo(Campos, Indice);
    if (v.isEmpty())
        return Currency();
    try {
        return Currency::FromString(v);
    } catch (const EVorstalError&) {
        throw EVorstalError(
            QStringLiteral(
                "Linha %1: '%2' não é um número válido para o campo '%3' do registro %4.")
                .arg(QString::number(NumLinha), v, QString::fromLatin1(Nome), Campo(Campos, 1)));
    }
}

}  // namespace CamposLinhaSPED
