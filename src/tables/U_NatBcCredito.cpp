/*
 * Loads and checks the natures of the credit base and builds their lookup SQL. The three lookups
 * start from the same Consulta(), so they return the same columns in the same order and differ
 * only in their condition. Typed searches go through SQLPesquisa and the search by number through
 * SQLCodigo; the texts are returned for the caller to run.
 */
#include "U_NatBcCredito.h"

#include "U_PesquisaTabelaCodigo.h"
#include "U_VorstalException.h"

using namespace PesquisaTabelaCodigo;

namespace {

const QString kCodigo = QStringLiteral("c.cod_fnat_bc_cred");

// The description appears twice on purpose: joined to the code for display, and alone as an extra
// column for callers that need the bare text.
TConsultaCodigo Consulta() {
    TConsultaCodigo c;
    c.Tabela = QStringLiteral("tab_fnat_bc_cred c");
    c.Chave = kCodigo;
    c.Descricao = Concatenar({kCodigo, Separador(), QStringLiteral("c.des_nat_bc_cred")});
    c.Colunas << QStringLiteral("c.des_nat_bc_cred");
    c.Ordem = kCodigo;
    return c;
}

}  // namespace

TNatBcCredito::TNatBcCredito(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

void TNatBcCredito::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocio::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    // Each name serves both as column and as attribute, so the two must stay spelled alike. A
    // column missing from the dataset is skipped and its attribute keeps the value it had.
    for (const char* c : {"cod_fnat_bc_cred", "des_nat_bc_cred", "dta_ini", "dta_fin"})
        if (const TField* f = DataSet->FindField(QString::fromLatin1(c)))
            SetarValorAtributo(QString::fromLatin1(c), f->Value());
}

void TNatBcCredito::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    // Zero is the initial value of the code, so it stands for "not filled in". The first failing
    // check raises, and the user therefore sees one message at a time.
    if (cod_fnat_bc_cred == 0)
        throw EVorstalAlert(
            QStringLiteral("O código da natureza da base de cálculo de crédito é obrigatório!"));
    if (des_nat_bc_cred.trimmed().isEmpty())
        throw EVorstalAlert(
            QStringLiteral("A descrição da natureza da base de cálculo de crédito é obrigatória!"));
    if (dta_fin.Vazia())
        throw EVorstalAlert(QStringLiteral(
            "A data final da natureza da base de cálculo de crédito é obrigatória!"));
}

QString TNatBcCredito::RetornarDescCampo(const QString& NomeCampo) {
    // Upper-casing lets a field name match in any case. An unknown name gives an empty text,
    // without asking the base class.
    const QString n = NomeCampo.toUpper();
    if (n == QLatin1String("COD_FNAT_BC_CRED"))
        return QStringLiteral("Código");
    if (n == QLatin1String("DES_NAT_BC_CRED"))
        return QStringLiteral("Descrição");
    if (n == QLatin1String("DTA_INI"))
        return QStringLiteral("Data Inicial");
    if (n == QLatin1String("DTA_FIN"))
        return QStringLiteral("Data Final");
    return QString();
}

QString TNatBcCredito::SQLListaCadastro() {
    return QStringLiteral(
        "select c.cod_fnat_bc_cred, c.des_nat_bc_cred, c.dta_ini, c.dta_fin "
        "from tab_fnat_bc_cred c");
}

QString TNatBcCredito::SQLComboNatBcCred(const QString& Valor) {
    return SQLPesquisa(Consulta(), Valor);
}

QString TNatBcCredito::SQLComboNatBcCred(qint64 Valor) {
    return SQLCodigo(Consulta(), CodigoIgualInteiro(kCodigo, Valor));
}

QString TNatBcCredito::SQLComboNatBcCredPorTipoDoctoEx(const QString& Tipo, const QString& Valor) {
    // The codes are written as two-character texts; the server converts them to the numeric
    // column's type.
    QString condicao;
    // Only the first character counts, so "21" is handled as "2" and offers 03 and 13. An empty
    // kind yields an empty character, matches no branch and leaves the search open to all natures.
    const QString tipo = Tipo.left(1);
    if (tipo == QLatin1String("2"))
        condicao = CodigoNaLista(kCodigo, {QStringLiteral("03"), QStringLiteral("13")});
    else if (tipo == QLatin1String("3") || tipo == QLatin1String("4") || tipo == QLatin1String("5"))
        condicao = CodigoNaLista(kCodigo, {QStringLiteral("01"), QStringLiteral("02"),
                                           QStringLiteral("03"), QStringLiteral("04")});
    return SQLPesquisa(Consulta(), Valor, condicao);
}
