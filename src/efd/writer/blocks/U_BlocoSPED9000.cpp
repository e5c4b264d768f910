/*
 * Closes a SPED file by turning the counts that earlier blocks left in the shared Lista9900 into
 * its last lines. The list is both data and output queue: 9001 goes straight to the output, while
 * the 9990 and 9999 lines are appended to the list and the whole list is written at the very end.
 * Counts are derived from the list's size at each step, so the order set in Processar must not
 * change.
 */
#include "U_BlocoSPED9000.h"

#include <QList>
#include <utility>

#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_LayOutSPED9000.h"
#include "U_VorstalException.h"

namespace {

// The record type and count of a finished 9900 line ("|9900|C100|12|").
std::pair<QString, qint64> Ler9900(const QString& Linha) {
    // The outer bars give empty first and last pieces: "|9900|C100|12|" splits into "", "9900",
    // "C100", "12" and "", so the type is piece 2 and the count piece 3.
    const QStringList valores = Linha.split(QLatin1Char('|'));
    bool ok = false;
    const qint64 qtd = valores.size() >= 4 ? valores[3].trimmed().toLongLong(&ok) : 0;
    if (!ok)
        throw EVorstalError(
            QStringLiteral("[TBlocoSPED9000] Linha de totalização inválida: \"%1\".").arg(Linha));
    return {valores[2].trimmed(), qtd};
}

// The last value of a line of the list, as a count.
qint64 UltimoValor(const QString& Linha) {
    QStringList valores = Linha.split(QLatin1Char('|'));
    while (!valores.isEmpty() && valores.last().isEmpty())
        valores.removeLast();
    bool ok = false;
    const qint64 qtd = valores.isEmpty() ? 0 : valores.last().toLongLong(&ok);
    if (!ok)
        throw EVorstalError(
            QStringLiteral("[TBlocoSPED9000] Linha de totalização inválida: \"%1\".").arg(Linha));
    return qtd;
}

}  // namespace

TBlocoSPED9000::TBlocoSPED9000(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TBlocoSPEDEscrita(ConexaoServidor, parent) {}

void TBlocoSPED9000::Processar() {
    TBlocoSPED::Processar();
    if (Lista9900 == nullptr)
        throw EVorstalError(QStringLiteral("[TBlocoSPED] Lista de registros 9900 não informada."));
    JuntarRegistros9900();
    AtualizarPontoProcessamento(QStringLiteral("Bloco 9 - 001"));
    GerarRegistro9001();
    AtualizarPontoProcessamento(QStringLiteral("Bloco 9 - 900"));
    GerarRegistro9900();
    AtualizarPontoProcessamento(QStringLiteral("Bloco 9 - 990"));
    GerarRegistro9990();
    AtualizarPontoProcessamento(QStringLiteral("Bloco 9 - 999"));
    GerarRegistro9999();
}

void TBlocoSPED9000::JuntarRegistros9900() {
    QList<std::pair<QString, qint64>> totais;
    QHash<QString, qsizetype> posicao;
    for (const QString& linha : std::as_const(*Lista9900)) {
        const auto [registro, qtd] = Ler9900(linha);
        // Types that differ only in case are merged under the spelling met first: C100 with 12,
        // C190 with 3 and c100 with 5 become C100 with 17 and C190 with 3.
        const QString chave = registro.toUpper();
        const auto p = posicao.constFind(chave);
        if (p == posicao.constEnd()) {
            posicao.insert(chave, totais.size());
            totais.append({registro, qtd});
        } else {
            totais[*p].second += qtd;
        }
    }
    Lista9900->clear();
    for (const auto& [registro, qtd] : std::as_const(totais))
        if (qtd != 0)
            IncluirRegistro9900(registro, qtd);
}

void TBlocoSPED9000::GerarRegistro9001() {
    auto lout = CriarLayout<TLayOutSPED9001>(tpsPisCofins);
    TClientDataSet* ds = lout->DataSetLayOut();
    ds->Append();
    ds->FieldByName(QStringLiteral("REG"))->SetAsString(QStringLiteral("9001"));
    ds->FieldByName(QStringLiteral("IND_MOV"))->SetAsInteger(0);
    ds->Post();
    // Block 9 always has movement: its 9900 lines follow.
    GravarLinha(lout->Exportarlinha(ds));
    IncluirRegistro9900(QStringLiteral("9001"), 1);
}

void TBlocoSPED9000::GerarRegistro9900() {
    IncluirRegistro9900(QStringLiteral("9990"), 1);
    IncluirRegistro9900(QStringLiteral("9999"), 1);
    // This line counts itself, hence the + 1: with 0000, 9001, 9990 and 9999 in the list it
    // records 5. It must be the last 9900 line added.
    IncluirRegistro9900(QStringLiteral("9900"), Lista9900->size() + 1);
}

void TBlocoSPED9000::GerarRegistro9990() {
    auto lout = CriarLayout<TLayOutSPED9990>(tpsPisCofins);
    TClientDataSet* ds = lout->DataSetLayOut();
    ds->Append();
    // 9001, the 9900 lines, 9990 and 9999.
    ds->FieldByName(QStringLiteral("QTD_LIN_9"))->SetAsInteger(Lista9900->size() + 3);
    ds->Post();
    Lista9900->append(lout->Exportarlinha(ds));
}

void TBlocoSPED9000::GerarRegistro9999() {
    // Every line of the file is counted in exactly one 9900 line (the 9990 line, last in the
    // list, is not a count).
    qint64 total = 0;
    // In the same example 1 + 1 + 1 + 1 + 5 gives 9: 0000, 9001, five 9900 lines, 9990 and 9999
    // itself.
    for (qsizetype i = 0; i + 1 < Lista9900->size(); ++i)
        total += UltimoValor(Lista9900->at(i));
    auto lout = CriarLayout<TLayOutSPED9999>(tpsPisCofins);
    TClientDataSet* ds = lout->DataSetLayOut();
    ds->Append();
    ds->FieldByName(QStringLiteral("QTD_LIN"))->SetAsInteger(total);
    ds->Post();
    Lista9900->append(lout->Exportarlinha(ds));
    for (const QString& linha : std::as_const(*Lista9900))
        GravarLinha(linha);
}
