/*
 * Maps record E15, one coupon item per row, and turns its digit-only numbers into decimal texts.
 * GravarE15 copies the numeric fields by name into the storing layout, so the names must agree in
 * both.
 */
#include "U_LayOutNFPE15.h"

#include "U_MovtoECF.h"

TLayOutNFPE15::TLayOutNFPE15(QObject* parent) : TLayOutNFP(parent) {
    SetClasseObjeto(&TMovtoECF::staticMetaObject);
}

void TLayOutNFPE15::DefinirCampos() {
    TLayoutBase::DefinirCampos();
    // Several fields share columns on purpose: both bar code fields read 62 to 75, and the item
    // value also serves as the ICMS, PIS and COFINS base from 210 to 223.
    AdicionarCamposNFP(
        QStringLiteral("E15"),
        {{"NR_SEQ_OPER", tclInteger, 6, 47, "Número do COO do Documento", false},
         {"PR_CBARRA", tclString, 14, 62, "Código de Barras do Produto", false},
         {"COD_FBARRAS", tclString, 14, 62, "Código de Barras do Produto", false},
         {"QTD_ITEM", tclDouble, 7, 176, "Quantidade Comercializada", false},
         {"UND_MVTO_ECF", tclString, 3, 183, "Unidade de Medida", false},
         {"VLR_DESCONTO", tclDouble, 8, 194, "Valor do Desconto Incidente no Item", false},
         {"VLR_ACRESCIMO", tclDouble, 8, 202, "Valor do Acrescimo Incidente no Item", false},
         {"VLR_ITEM", tclDouble, 14, 210, "Valor do Item", false},
         {"VLR_BC_ICMS", tclDouble, 14, 210, "Base de Cálculo do ICMS do Item", false},
         {"VLR_BC_PIS", tclDouble, 14, 210, "Base de Cálculo do PIS do Item", false},
         {"VLR_BC_COFINS", tclDouble, 14, 210, "Base de Cálculo da COFINS do Item", false},
         {"COD_TOT_PARCIAL", tclString, 7, 224, "Código do Totalizador Parcial", false},
         {"QTD_CANCELADO", tclDouble, 7, 232, "Quantidade Cancelada", false},
         {"VLR_CANCELADO", tclDouble, 13, 239, "Valor do Cancelamento", false}});
}

void TLayOutNFPE15::FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                            TTipoCampoLayout Tipo) {
    // The engine's own hook is not run first: this one gives the final text.
    if (Tipo == tclDouble) {
        // Money has two implied decimals, quantities three, reached by a second shift: the
        // quantity "0001500" becomes "15" and then "1,5".
        Valor = ValorImplicito(Valor, 2);
        if (NomeCampo.compare(QLatin1String("QTD_ITEM"), Qt::CaseInsensitive) == 0 ||
            NomeCampo.compare(QLatin1String("QTD_CANCELADO"), Qt::CaseInsensitive) == 0)
            Valor = ValorImplicito(Valor, 1);
    } else if (Tipo == tclString) {
        // GravarE15 matches the totalizer code against capital letters, so "01t1800" has to become
        // "01T1800" here.
        Valor = Valor.toUpper();
    }
}
