/*
 * Collects FCP amounts per document and C190 group while lines are read, then splits them over the
 * items in one pass. The C190 reader appends a group and the C191 reader adds to the last group of
 * the same document, so lines must arrive in file order. Ratear matches groups to items by CST,
 * CFOP and rate and fills the per-item and per-document results that the getters return. It
 * rebuilds those results but keeps the groups, so Limpar has to run before another file is read.
 */
#include "U_RateioFcpSPED.h"

#include <QStringList>
#include <QtMath>

#include "U_CamposLinhaSPED.h"
#include "U_VorstalException.h"

namespace {

// Total times Parte / Todo, to the cent.
Currency Proporcao(const Currency& Total, double Parte, double Todo) {
    // The product is rounded as a whole number of cents and then scaled to Currency's raw unit, so
    // a share has no fraction of a cent: 10.00 with part 1 of 3 gives 333 cents, or 3.33.
    return Currency::FromRaw(qRound64(Total.ToDouble() * Parte / Todo * 100.0) *
                             (Currency::Escala / 100));
}

// Shares Total among the items at Indices by Pesos (by Valores when the weights are all zero,
// equally when those are too), writing each share through Destino.
template <typename Peso, typename Destino>
void Repartir(const Currency& Total, const QList<qsizetype>& Indices, Peso PesoDe, Destino Gravar) {
    // With no item to receive it, the amount is dropped here and shows up in no item and no
    // document total.
    if (Total == Currency() || Indices.isEmpty())
        return;
    QList<double> pesos;
    double todo = 0;
    // Attempt 0 weighs by tax, 1 by value and 2 gives each item 1.0. As the index list is not
    // empty, the last attempt leaves a total above zero, which the division in Proporcao needs.
    for (int tentativa = 0; tentativa < 3 && todo == 0; ++tentativa) {
        pesos.clear();
        todo = 0;
        for (const qsizetype i : Indices) {
            // Absolute values keep positive and negative amounts from cancelling out to a zero
            // total.
            const double p = tentativa == 2 ? 1.0 : qAbs(PesoDe(i, tentativa == 1));
            pesos << p;
            todo += p;
        }
    }
    double acumulado = 0;
    Currency anterior;
    for (qsizetype k = 0; k < Indices.size(); ++k) {
        acumulado += pesos.at(k);
        // For 10.00 over three equal weights the running totals are 3.33, 6.67 and 10.00, so the
        // shares written are 3.33, 3.34 and 3.33. Rounding each share alone would lose a cent.
        const Currency corrente = Proporcao(Total, acumulado, todo);
        Gravar(Indices.at(k), corrente - anterior);
        anterior = corrente;
    }
}

}  // namespace

QString TRateioFcpSPED::Cst3(qint64 Codigo) {
    // Pads only: 0 becomes "000" and 60 becomes "060", while a longer code stays whole.
    return QString::number(Codigo).rightJustified(3, QLatin1Char('0'));
}

void TRateioFcpSPED::Limpar() {
    FGrupos.clear();
    FItens.clear();
    FNoImposto.clear();
    FDocumentos.clear();
    FSomados.clear();
}

void TRateioFcpSPED::LerC190(const QString& Documento, const QString& Linha, qint64 NumLinha) {
    const QStringList c = CamposLinhaSPED::Campos(Linha);
    TGrupo g;
    const QString cst = CamposLinhaSPED::Campo(c, 2);
    bool numero = false;
    const qint64 codigo = cst.toLongLong(&numero);
    // Ratear compares CST codes as text, so "60" and "060" must end up the same here. A code that
    // is not a number is kept as read.
    g.Cst = numero ? Cst3(codigo) : cst;
    g.Cfop = CamposLinhaSPED::Campo(c, 3).toLongLong();
    g.Aliquota = CamposLinhaSPED::Valor(c, 4, "ALIQ_ICMS", NumLinha);
    g.Icms = CamposLinhaSPED::Valor(c, 7, "VL_ICMS", NumLinha);
    g.IcmsSt = CamposLinhaSPED::Valor(c, 9, "VL_ICMS_ST", NumLinha);
    FGrupos[Documento].append(g);
}

void TRateioFcpSPED::LerC191(const QString& Documento, const QString& Linha, qint64 NumLinha) {
    auto i = FGrupos.find(Documento);
    if (i == FGrupos.end() || i->isEmpty())
        throw EVorstalError(
            QStringLiteral("Linha %1: registro C191 sem o registro C190 a que pertence.")
                .arg(NumLinha));
    // Every field read before any is kept: a line refused leaves its group as it was.
    const QStringList c = CamposLinhaSPED::Campos(Linha);
    const Currency fcp = CamposLinhaSPED::Valor(c, 2, "VL_FCP_OP", NumLinha);
    const Currency fcpSt = CamposLinhaSPED::Valor(c, 3, "VL_FCP_ST", NumLinha);
    const Currency fcpStRet = CamposLinhaSPED::Valor(c, 4, "VL_FCP_RET", NumLinha);
    TGrupo& g = i->last();
    // Added, not assigned, so several C191 lines under one C190 accumulate.
    g.Fundos.Fcp += fcp;
    g.Fundos.FcpSt += fcpSt;
    g.Fundos.FcpStRet += fcpStRet;
    g.TemC191 = true;
}

void TRateioFcpSPED::Ratear(const QList<TItem>& Itens) {
    // Both lists run parallel to Itens, and an item that no group matches keeps its default entry.
    FItens = QList<TFundos>(Itens.size());
    FNoImposto = QList<TFundos>(Itens.size());
    FDocumentos.clear();
    FSomados.clear();
    QHash<QString, QList<qsizetype>> porDocumento;
    for (qsizetype i = 0; i < Itens.size(); ++i)
        porDocumento[Itens.at(i).Documento].append(i);
    // The hash gives the documents in no fixed order, which does not matter because results are
    // stored by item index or document key.
    for (auto d = porDocumento.cbegin(); d != porDocumento.cend(); ++d) {
        for (const TGrupo& g : FGrupos.value(d.key())) {
            if (!g.TemC191)
                continue;
            QList<qsizetype> doGrupo;
            for (const qsizetype i : d.value()) {
                const TItem& it = Itens.at(i);
                if (it.Cst == g.Cst && it.Cfop == g.Cfop && it.Aliquota == g.Aliquota)
                    doGrupo << i;
            }
            // Builds the weight function for one tax field: it returns that tax, or the item's
            // value when Repartir makes its second attempt.
            const auto pelo = [&Itens](Currency TItem::*Imposto) {
                return [&Itens, Imposto](qsizetype i, bool PeloValor) {
                    return (PeloValor ? Itens.at(i).Valor : Itens.at(i).*Imposto).ToDouble();
                };
            };
            Repartir(g.Fundos.Fcp, doGrupo, pelo(&TItem::Icms),
                     [this](qsizetype i, const Currency& v) { FItens[i].Fcp += v; });
            Repartir(g.Fundos.FcpSt, doGrupo, pelo(&TItem::IcmsSt),
                     [this](qsizetype i, const Currency& v) { FItens[i].FcpSt += v; });
            Repartir(g.Fundos.FcpStRet, doGrupo, pelo(&TItem::IcmsSt),
                     [this](qsizetype i, const Currency& v) { FItens[i].FcpStRet += v; });
            // The items carry their shares in their tax unless the group's C190 amount is
            // their sum plus the shares (items written without the fund).
            Currency icms, icmsSt, fcp, fcpSt;
            // Only items with a tax of their own count in the share sums, because only their tax
            // could include the fund.
            for (const qsizetype i : doGrupo) {
                icms += Itens.at(i).Icms;
                icmsSt += Itens.at(i).IcmsSt;
                if (Itens.at(i).Icms != Currency())
                    fcp += FItens.at(i).Fcp;
                if (Itens.at(i).IcmsSt != Currency())
                    fcpSt += FItens.at(i).FcpSt;
            }
            // With items' ICMS of 180.00 and shares of 20.00, a C190 amount of 200.00 means the
            // items lack the fund, while 180.00 means they include it. The test for a nonzero
            // share sum matters because without shares the two sides could be equal and prove
            // nothing.
            const bool icmsSemFundo = fcp != Currency() && icms + fcp == g.Icms;
            const bool stSemFundo = fcpSt != Currency() && icmsSt + fcpSt == g.IcmsSt;
            for (const qsizetype i : doGrupo) {
                if (!icmsSemFundo && Itens.at(i).Icms != Currency())
                    FNoImposto[i].Fcp = FItens.at(i).Fcp;
                if (!stSemFundo && Itens.at(i).IcmsSt != Currency())
                    FNoImposto[i].FcpSt = FItens.at(i).FcpSt;
            }
        }
        TFundos& total = FDocumentos[d.key()];
        TFundos& somado = FSomados[d.key()];
        for (const qsizetype i : d.value()) {
            const TFundos& f = FItens.at(i);
            total.Fcp += f.Fcp;
            total.FcpSt += f.FcpSt;
            total.FcpStRet += f.FcpStRet;
            if (Itens.at(i).Icms != Currency())
                somado.Fcp += f.Fcp;
            if (Itens.at(i).IcmsSt != Currency())
                somado.FcpSt += f.FcpSt;
        }
    }
}

TRateioFcpSPED::TFundos TRateioFcpSPED::DoItem(qsizetype Indice) const {
    // An index out of range, or a call before Ratear has filled the list, gives default funds
    // instead of failing.
    return Indice >= 0 && Indice < FItens.size() ? FItens.at(Indice) : TFundos();
}

TRateioFcpSPED::TFundos TRateioFcpSPED::NoImpostoDoItem(qsizetype Indice) const {
    return Indice >= 0 && Indice < FNoImposto.size() ? FNoImposto.at(Indice) : TFundos();
}

TRateioFcpSPED::TFundos TRateioFcpSPED::DoDocumento(const QString& Documento) const {
    return FDocumentos.value(Documento);
}

TRateioFcpSPED::TFundos TRateioFcpSPED::SomadoAoImposto(const QString& Documento) const {
    return FSomados.value(Documento);
}
