/*
 * Finds the date that decides a document's month and builds the Portuguese text telling the user
 * what the closing of that month blocks. The two flags of Texto select one of four outcomes, and
 * the window constants keep the reopening path the same in each text.
 */
#include "U_MotivoEscritaFechada.h"

#include "U_DoctoFiscal.h"

namespace MotivoEscritaFechada {

namespace {

const QString kJanelaFiscal = QStringLiteral("\"EFD Fiscal > Controle de Escrituração ICMS/IPI\"");
const QString kJanelaContribuicoes =
    QStringLiteral("\"EFD Contribuições > Controle de Escrituração PIS/COFINS\"");

}  // namespace

QDate DataEscrita(const TDoctoFiscal& Documento) {
    // For any kind but "3", an empty one included, the second date is used.
    const TDateTime& data = Documento.flg_docto_fiscal() == QLatin1String("3")
                                ? Documento.dta_docto_fiscal
                                : Documento.dta_ent_sai_exec_serv;
    return data.ToQDate();
}

QString Texto(const QDate& Data, bool EscreveFiscal, bool EscreveContrib, const QString& Objeto) {
    if (EscreveFiscal && EscreveContrib)
        return QString();
    // A day in March 2024 gives "03/2024"; an invalid date leaves the month blank in the text.
    const QString mes = Data.isValid() ? Data.toString(QStringLiteral("MM/yyyy")) : QString();
    // This arg overload fills all the places in one pass, so a "%1" inside Objeto would stay as it
    // is.
    if (!EscreveFiscal && !EscreveContrib)
        return QStringLiteral(
                   "O mês %1 está apurado nas escriturações ICMS/IPI e PIS/COFINS: %2 "
                   "é somente para consulta. Para alterá-lo, reabra o mês em %3 e em "
                   "%4 (botão Reabertura).")
            .arg(mes, Objeto, kJanelaFiscal, kJanelaContribuicoes);
    // Both flags false was handled above, so PIS/COFINS still accepts writes here.
    if (!EscreveFiscal)
        return QStringLiteral(
                   "O mês %1 está apurado na escrituração ICMS/IPI: só os campos do "
                   "PIS/COFINS podem ser alterados. Para alterar os demais, reabra o "
                   "mês em %2 (botão Reabertura).")
            .arg(mes, kJanelaFiscal);
    return QStringLiteral(
               "O mês %1 está apurado na escrituração PIS/COFINS: só os campos do "
               "ICMS podem ser alterados. Para alterar os demais, reabra o mês em %2 "
               "(botão Reabertura).")
        .arg(mes, kJanelaContribuicoes);
}

}  // namespace MotivoEscritaFechada
