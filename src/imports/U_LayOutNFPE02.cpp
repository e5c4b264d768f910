/*
 * Maps record E02 and converts its date and grand total on import. GravarE02 stores the
 * establishment from it, while GravarE01 and GravarE12 take the registration date and the grand
 * total from its last row.
 */
#include "U_LayOutNFPE02.h"

#include "U_Estabelecimento.h"

TLayOutNFPE02::TLayOutNFPE02(QObject* parent) : TLayOutNFP(parent) {
    SetClasseObjeto(&TEstabelecimento::staticMetaObject);
}

void TLayOutNFPE02::DefinirCampos() {
    TLayoutBase::DefinirCampos();
    AdicionarCamposNFP(
        QStringLiteral("E02"),
        {{"COD_FESTABELECIMENTO", tclString, 14, 45, "CNPJ do Estabelecimento", false},
         {"NUM_IE_ESTABELECIMENTO", tclString, 14, 59, "Inscrição Estadual do Estabelecimento",
          false},
         {"NOM_ESTABELECIMENTO", tclString, 40, 73, "Nome do Estabelecimento", false},
         {"END_LOG_ESTABELECIMENTO", tclString, 60, 113, "Logradouro do Estabelecimento", false},
         {"DTA_REGISTRO", tclDate, 8, 233, "Data de Registro do ECF", false},
         {"VLR_GT_FIN", tclString, 18, 253, "Grande Total Final ReducaoZ", true}});
}

void TLayOutNFPE02::FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                            TTipoCampoLayout Tipo) {
    // The base hook runs first and the conversions work on its result. The grand total is declared
    // as text, so it is recognised by name: "000000000001234567" becomes "12345,67".
    TLayoutBase::FormatarCampoImportacao(NomeCampo, Valor, Tipo);
    if (Tipo == tclDate)
        Valor = DataDoArquivo(Valor);
    else if (NomeCampo.compare(QLatin1String("VLR_GT_FIN"), Qt::CaseInsensitive) == 0)
        Valor = ValorTexto(Valor);
}
