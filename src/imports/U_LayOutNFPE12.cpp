/*
 * Maps record E12, the rows that drive GravarE12. The counters stay integers, while the gross
 * value is carried as decimal text, so that it reaches Currency without passing through a double.
 */
#include "U_LayOutNFPE12.h"

#include "U_ReducaoZ.h"

TLayOutNFPE12::TLayOutNFPE12(QObject* parent) : TLayOutNFP(parent) {
    SetClasseObjeto(&TReducaoZ::staticMetaObject);
}

void TLayOutNFPE12::DefinirCampos() {
    TLayoutBase::DefinirCampos();
    AdicionarCamposNFP(QStringLiteral("E12"),
                       {{"NUM_CRZ", tclInteger, 6, 47, "Número da REDUCAOZ", false},
                        {"NUM_COO_FIN", tclInteger, 6, 53, "Contador de Ordem de Operacao", false},
                        {"NUM_CRO", tclInteger, 6, 59, "Contador de Reinicio de Operacao", false},
                        {"DTA_REDUCAOZ", tclDate, 8, 65, "Data da ReducaoZ", false},
                        {"VLR_BRUTO", tclString, 14, 87, "Valor da ReducaoZ", false}});
}

void TLayOutNFPE12::FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                            TTipoCampoLayout Tipo) {
    TLayoutBase::FormatarCampoImportacao(NomeCampo, Valor, Tipo);
    // The date is known by its type, the money by its name, since its type is plain text.
    // "00000000150000" becomes "1500,00", the form MoedaNFP expects.
    if (Tipo == tclDate)
        Valor = DataDoArquivo(Valor);
    else if (NomeCampo.compare(QLatin1String("VLR_GT_FIN"), Qt::CaseInsensitive) == 0 ||
             NomeCampo.compare(QLatin1String("VLR_BRUTO"), Qt::CaseInsensitive) == 0)
        Valor = ValorTexto(Valor);
}
