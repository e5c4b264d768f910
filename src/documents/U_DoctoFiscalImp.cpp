/*
 * Handles the import-document complement of a fiscal document: it takes the parent's key, loads
 * itself from a dataset row, validates its fields and builds the query that lists the parent's
 * rows. The constructor takes only part of the key, and AcertarChaveObjetoFilho supplies the rest.
 * The list query returns each column that DataSetToAtributoFixo reads back, so the two must change
 * together.
 */
#include "U_DoctoFiscalImp.h"

#include "U_ClientDataSet.h"
#include "U_DoctoFiscal.h"
#include "U_DoctoFiscalFilhoChave.h"
#include "U_Field.h"
#include "U_VorstalException.h"

TDoctoFiscalImp::TDoctoFiscalImp(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                 QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    // With a parent of another class, or none, the fields keep their defaults.
    if (const auto* docto = qobject_cast<const TDoctoFiscal*>(ObjetoPai)) {
        cod_fdocto_fiscal = docto->cod_fdocto_fiscal;
        cod_fcontribuinte = docto->cod_fcontribuinte;
    }
}

TDoctoFiscalImp::~TDoctoFiscalImp() = default;

void TDoctoFiscalImp::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    TClasseNegocioFilho::AcertarChaveObjetoFilho(ObjetoPai);
    // The final true keeps a kind the child already has; an empty one takes the document's.
    if (const auto* docto = qobject_cast<const TDoctoFiscal*>(ObjetoPai))
        DoctoFiscalFilhoChave::Copiar(*docto, *this, true);
}

void TDoctoFiscalImp::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocioFilho::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    // A column absent from the dataset leaves its attribute as it was.
    for (const char* c :
         {"cod_fcontribuinte", "cod_festabelecimento", "cod_fdocto_fiscal", "flg_docto_fiscal",
          "cod_fparticipante", "flg_doc_imp", "num_doc_imp", "vlr_pis_imp", "vlr_cofins_imp",
          "num_acdraw", "flg_status_reg", "cod_fsistema", "chv_escrita"})
        if (const TField* f = DataSet->FindField(QLatin1String(c)))
            SetarValorAtributo(QLatin1String(c), f->Value());
}

// Stops at the first failure. Both amounts may be zero, but not negative.
void TDoctoFiscalImp::EfetuarPreValidacao() {
    TClasseNegocioFilho::EfetuarPreValidacao();
    if (flg_doc_imp.isEmpty())
        throw EVorstalAlert(QStringLiteral("O Documento de importação deve ser ser informado!"));
    if (num_doc_imp.isEmpty())
        throw EVorstalAlert(
            QStringLiteral("O Número do Documento de importação deve ser ser informado!"));
    if (vlr_pis_imp < 0)
        throw EVorstalAlert(QStringLiteral("O Valor do PIS deve ser maior ou igual a Zero!"));
    if (vlr_cofins_imp < 0)
        throw EVorstalAlert(QStringLiteral("O Valor do COFINS deve ser maior ou igual a Zero!"));
}

// Gives an empty statement whatever the row.
QString TDoctoFiscalImp::MontarSQLInclusaoIntegracao(TClientDataSet* /*DataSet*/) {
    return QString();
}

// Without a document as parent the filter becomes "1 = 0" and the list is empty. A kind other than
// '0' or '1' gets a null description.
QString TDoctoFiscalImp::SQLListarFilhos() {
    return QStringLiteral(
               "select imp.cod_fcontribuinte, imp.cod_festabelecimento, imp.cod_fdocto_fiscal, "
               "imp.flg_docto_fiscal, imp.cod_fparticipante, imp.flg_doc_imp, "
               "case imp.flg_doc_imp when '0' then '0 - Declaração de Importação' "
               "when '1' then '1 - Declaração Simplificado de Importação' else null end as "
               "des_doc_imp, imp.num_doc_imp, imp.vlr_pis_imp, imp.vlr_cofins_imp, "
               "imp.num_acdraw, imp.flg_status_reg, imp.cod_fsistema, imp.chv_escrita "
               "from tab_fdocto_fiscal_imp imp where") +
           DoctoFiscalFilhoChave::Filtro(qobject_cast<const TDoctoFiscal*>(FObjetoNegocioPai),
                                         QStringLiteral("imp"), true);
}
