/*
 * Loads a row of tab_fenq_legal_ipi into the object's fields, checks code and description, and
 * builds the SQL for the registration list and the combo. The two SQLComboEnqIPI overloads share
 * the query description from ConsultaEnquadramento, one searching by typed text and the other
 * matching a numeric code.
 */
#include "U_EnquadramentoIPI.h"

#include "U_Field.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_VorstalException.h"

using namespace PesquisaTabelaCodigo;

namespace {

const QString kCodigo = QStringLiteral("i.cod_fenq_legal_ipi");

TConsultaCodigo ConsultaEnquadramento() {
    TConsultaCodigo c;
    c.Tabela = QStringLiteral("tab_fenq_legal_ipi i");
    c.Chave = kCodigo;
    c.Descricao = Concatenar({kCodigo, Separador(), QStringLiteral("i.des_enq_legal_ipi")});
    // Sorted by description although the text shown starts with the code, so the codes in the list
    // do not appear in sequence.
    c.Ordem = QStringLiteral("i.des_enq_legal_ipi");
    return c;
}

}  // namespace

TEnquadramentoIPI::TEnquadramentoIPI(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

TEnquadramentoIPI::~TEnquadramentoIPI() = default;

void TEnquadramentoIPI::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocio::DataSetToAtributoFixo(DataSet);
    // The base is called even for a null data set; only the column reads below are skipped.
    if (!DataSet)
        return;
    cod_fenq_legal_ipi = DataSet->FieldByName(QStringLiteral("cod_fenq_legal_ipi"))->AsInteger();
    des_enq_legal_ipi = DataSet->FieldByName(QStringLiteral("des_enq_legal_ipi"))->AsString();
    dta_enq_legal_ipi = DataSet->FieldByName(QStringLiteral("dta_enq_legal_ipi"))->AsTDateTime();
}

void TEnquadramentoIPI::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    // The code is numeric and starts at 0, so 0 stands for "not filled in" and cannot be
    // registered.
    if (cod_fenq_legal_ipi == 0)
        throw EVorstalAlert(QStringLiteral("O código do enquadramento de IPI é obrigatório!"));
    if (des_enq_legal_ipi.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("A descrição do enquadramento de IPI é obrigatória!"));
}

QString TEnquadramentoIPI::RetornarDescCampo(const QString& NomeCampo) {
    // The name is lower-cased here, so the literals below have to stay in lower case to match.
    const QString n = NomeCampo.toLower();
    if (n == QLatin1String("cod_fenq_legal_ipi"))
        return QStringLiteral("Código");
    if (n == QLatin1String("des_enq_legal_ipi"))
        return QStringLiteral("Descrição");
    if (n == QLatin1String("dta_enq_legal_ipi"))
        return QStringLiteral("Data de Cadastro");
    return QString();
}

QString TEnquadramentoIPI::SQLListaCadastro() {
    // The table name is written out here as well as in PegarNomeTabelaSQL and
    // ConsultaEnquadramento; a rename has to reach all three.
    return QStringLiteral(
        "select i.cod_fenq_legal_ipi, i.des_enq_legal_ipi, i.dta_enq_legal_ipi "
        "from tab_fenq_legal_ipi i");
}

QString TEnquadramentoIPI::SQLComboEnqIPI(const QString& Valor) {
    return SQLPesquisa(ConsultaEnquadramento(), Valor);
}

QString TEnquadramentoIPI::SQLComboEnqIPI(qint64 Valor) {
    // The code is compared as an integer, which fits the qint64 field; passing a QString instead
    // selects the typed search above.
    return SQLCodigo(ConsultaEnquadramento(), CodigoIgualInteiro(kCodigo, Valor));
}
