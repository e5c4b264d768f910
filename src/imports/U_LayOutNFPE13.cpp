/*
 * Maps record E13, whose rows GravarE12 joins to a reduction through NUM_CRZ and sorts by
 * TIPO_TOT.
 */
#include "U_LayOutNFPE13.h"

#include "U_ReducaoZ.h"

TLayOutNFPE13::TLayOutNFPE13(QObject* parent) : TLayOutNFP(parent) {
    SetClasseObjeto(&TReducaoZ::staticMetaObject);
}

void TLayOutNFPE13::DefinirCampos() {
    TLayoutBase::DefinirCampos();
    AdicionarCamposNFP(
        QStringLiteral("E13"),
        {{"NUM_CRZ", tclInteger, 6, 47, "Número da Redução Z", false},
         {"TIPO_TOT", tclString, 7, 53, "Tipo de Totalizador", true},
         {"TOTALIZADOR", tclString, 13, 60, "Valor Acumulado no Totalizador", false}});
}

void TLayOutNFPE13::FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                            TTipoCampoLayout Tipo) {
    TLayoutBase::FormatarCampoImportacao(NomeCampo, Valor, Tipo);
    // Only the value is rewritten, "0000000018000" to "180,00"; the totalizer type must keep its
    // character positions, as GravarE12 reads it by position.
    if (NomeCampo.compare(QLatin1String("TOTALIZADOR"), Qt::CaseInsensitive) == 0)
        Valor = ValorTexto(Valor);
}
