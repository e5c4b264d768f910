/*
 * Maps the unit's columns of record E01. All are kept as text, and GravarE01 trims or converts
 * them when it stores the unit.
 */
#include "U_LayOutNFPE01.h"

#include "U_ECF.h"

TLayOutNFPE01::TLayOutNFPE01(QObject* parent) : TLayOutNFP(parent) {
    SetClasseObjeto(&TECF::staticMetaObject);
}

void TLayOutNFPE01::DefinirCampos() {
    TLayoutBase::DefinirCampos();
    // Columns between the listed fields are simply not read.
    AdicionarCamposNFP(
        QStringLiteral("E01"),
        {{"NUM_FAB_ECF", tclString, 20, 4, "Número de Fabricação do ECF", true},
         {"MODELO_ECF", tclString, 20, 52, "Modelo do ECF", true},
         {"COD_FECF", tclString, 3, 96, "Número de Ordem Sequencial do ECF", true},
         {"COD_FESTABELECIMENTO", tclString, 14, 99, "CNPJ do Estabelecimento", true}});
}
