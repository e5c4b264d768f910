/*
 * Maps record E14. GravarE15 takes each item's date and buyer from these rows, and GravarE12 uses
 * their lowest number as a possible first coupon.
 */
#include "U_LayOutNFPE14.h"

#include "U_MovtoECF.h"

TLayOutNFPE14::TLayOutNFPE14(QObject* parent) : TLayOutNFP(parent) {
    SetClasseObjeto(&TMovtoECF::staticMetaObject);
}

void TLayOutNFPE14::DefinirCampos() {
    TLayoutBase::DefinirCampos();
    AdicionarCamposNFP(
        QStringLiteral("E14"),
        {{"NR_SEQ_OPER", tclInteger, 6, 53, "Número do COO do Documento", false},
         {"DTA_MOVTO_ECF", tclDate, 8, 59, "Data do Documento", false},
         {"NOM_PARTICIPANTE", tclString, 40, 138, "Nome do Adquirente", false},
         {"COD_FPARTICIPANTE", tclString, 14, 178, "CPF ou CNPJ do Adquirente", false}});
}

void TLayOutNFPE14::FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                            TTipoCampoLayout Tipo) {
    TLayoutBase::FormatarCampoImportacao(NomeCampo, Valor, Tipo);
    // Only the date needs rearranging; number, name and buyer code stay as the base hook leaves
    // them.
    if (Tipo == tclDate)
        Valor = DataDoArquivo(Valor);
}
