#include "U_DoctoFiscalItemCalculos.h"

#include <QStringList>
#include <algorithm>

#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_FuncoesBasicas.h"

namespace DoctoFiscalItemCalculos {

qint64 ProximoNumeroItem(const TClientDataSet& Itens) {
    const TField* numero = Itens.FindField(QStringLiteral("COD_FDOCTO_FISCAL_ITEM"));
    if (numero == nullptr || !Itens.Active())
        return 1;
    const int nova = Itens.State() == dsInsert ? Itens.LinhaAtualVisao() : -1;
    qint64 maior = 0;
    for (int linha = 0; linha < Itens.LinhasVisao(); ++linha) {
        if (linha == nova)
            continue;
        const QVariant& v = Itens.ValorVisao(linha, numero->Index());
        if (v.isValid())
            maior = std::max(maior, v.toLongLong());
    }
    return maior + 1;
}

bool CampoAlterado(const TField& Campo) {
    const TClientDataSet* ds = Campo.DataSet();
    if (ds != nullptr && ds->State() == dsInsert)
        return true;
    return Campo.Value() != Campo.OldValue();
}

namespace {

TField* Coluna(TClientDataSet& Linha, const QString& Nome) {
    return Linha.FieldByName(Nome);
}

void Gravar(TField* Campo, double Valor) {
    TClientDataSet* ds = Campo->DataSet();
    if (ds->State() != dsEdit && ds->State() != dsInsert)
        ds->Edit();
    Campo->SetAsFloat(Valor);
}

}  // namespace

void CompletarTributo(TClientDataSet& Linha, const QString& Base, const QString& Aliquota,
                      const QString& Valor, const QString& BaseSeZero) {
    if (!Linha.Active())
        return;
    TField* base = Coluna(Linha, Base);
    TField* aliquota = Coluna(Linha, Aliquota);
    TField* valor = Coluna(Linha, Valor);
    Currency principal = base->AsCurrency();
    if (principal == Currency() && !BaseSeZero.isEmpty()) {
        const QStringList partes = BaseSeZero.split(QLatin1Char('-'));
        principal = Coluna(Linha, partes.first())->AsCurrency();
        for (qsizetype i = 1; i < partes.size(); ++i)
            principal -= Coluna(Linha, partes.at(i))->AsCurrency();
    }
    double b = principal.ToDouble();
    double a = aliquota->AsCurrency().ToDouble();
    double v = valor->AsCurrency().ToDouble();
    FuncoesBasicas::CalculaPercentualValor(b, a, v);
    Gravar(base, b);
    Gravar(aliquota, a);
    Gravar(valor, v);
}

void CalcularPartilhaDifal(TClientDataSet& Linha) {
    if (!Linha.Active())
        return;
    const double diferenca = (Coluna(Linha, QStringLiteral("ALQ_ICMS"))->AsFloat() -
                              Coluna(Linha, QStringLiteral("ALQ_ICMS_DIF"))->AsFloat()) /
                             100.0 *
                             Coluna(Linha, QStringLiteral("VLR_BASE_CALC_ICMS_DIF"))->AsFloat();
    Gravar(Coluna(Linha, QStringLiteral("VLR_DIFAL")),
           Coluna(Linha, QStringLiteral("ALQ_RECOLHIMENTO_DIFAL"))->AsFloat() / 100.0 * diferenca);
    Gravar(Coluna(Linha, QStringLiteral("VLR_DIFAL_DEST")),
           diferenca * Coluna(Linha, QStringLiteral("ALQ_RECOLHIMENTO_DIFAL_DEST"))->AsFloat() /
               100.0);
}

void CalcularFundoPobreza(TClientDataSet& Linha) {
    if (!Linha.Active())
        return;
    Gravar(Coluna(Linha, QStringLiteral("VLR_FUNDO_POBREZA")),
           Coluna(Linha, QStringLiteral("ALQ_FUNDO_POBREZA"))->AsFloat() / 100.0 *
               Coluna(Linha, QStringLiteral("VLR_BASE_CALC_ICMS_DIF"))->AsFloat());
}

QString FlagConsumidorFinal(const QString& Participante, qint64 Cfop, const QString& FlagAtual) {
    static const qint64 kCfopsConsumidorFinal[] = {6107, 6108, 6258, 6307, 6357, 6359, 6556, 6557};
    const qsizetype n = Participante.size();
    if (n > 0 && n < 14)
        return QStringLiteral("S");
    if (n == 14 && std::find(std::begin(kCfopsConsumidorFinal), std::end(kCfopsConsumidorFinal),
                             Cfop) != std::end(kCfopsConsumidorFinal))
        return QStringLiteral("S");
    if (FlagAtual.trimmed().isEmpty())
        return QStringLiteral("N");
    return FlagAtual;
}

}  // namespace DoctoFiscalItemCalculos
