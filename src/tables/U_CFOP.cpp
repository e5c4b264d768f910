/*
 * Loads and checks operation codes and builds the SQL of their lookups. The lookups are static and
 * depend only on their arguments: each starts from the shared Consulta, chooses the ordering and
 * the optional description column, and leaves the final statement to PesquisaTabelaCodigo. Loading
 * and validation work on the object's attributes instead.
 */
#include "U_CFOP.h"

#include "U_PesquisaTabelaCodigo.h"
#include "U_VorstalException.h"

using namespace PesquisaTabelaCodigo;

namespace {

// Ordem goes in as an SQL column, so it has to use the alias c set here. ComDescricao adds the
// bare description beside the combined "code - description" text.
TConsultaCodigo Consulta(bool ComDescricao, const QString& Ordem) {
    TConsultaCodigo c;
    c.Tabela = QStringLiteral("tab_fcfop c");
    c.Chave = QStringLiteral("c.cod_fcfop");
    c.Descricao =
        Concatenar({QStringLiteral("c.cod_fcfop"), Separador(), QStringLiteral("c.des_cfop")});
    if (ComDescricao)
        c.Colunas << QStringLiteral("c.des_cfop as DES_CFOP");
    c.Ordem = Ordem;
    return c;
}

// Built during static initialisation, so the lookups must not be called from another file's static
// initialisers, where these strings may not exist yet.
const QString kOrdemDescricao = QStringLiteral("c.des_cfop");
const QString kOrdemCodigo = QStringLiteral("c.cod_fcfop");

}  // namespace

TCFOP::TCFOP(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

void TCFOP::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocio::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    // A column absent from the dataset is skipped. The names follow the spelling of the properties
    // because the same text finds the column and names the attribute.
    for (const char* c : {"cod_fCfop", "des_Cfop", "dta_ini", "dta_fin", "cod_fnat_bc_cred"})
        if (const TField* f = DataSet->FindField(QString::fromLatin1(c)))
            SetarValorAtributo(QString::fromLatin1(c), f->Value());
}

void TCFOP::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    // Zero is the starting value and stands for a code not filled in.
    if (cod_fCfop == 0)
        throw EVorstalAlert(QStringLiteral("O código do CFOP é de preeenchimento obrigatório !"));
    if (des_Cfop.trimmed().isEmpty())
        throw EVorstalAlert(
            QStringLiteral("A descrição do CFOP é de preeenchimento obrigatório !"));
    if (dta_ini.Vazia())
        throw EVorstalAlert(
            QStringLiteral("O início da vigência é de preeenchimento obrigatório !"));
    if (dta_fin.Vazia())
        throw EVorstalAlert(
            QStringLiteral("O final da vigência é de preeenchimento obrigatório !"));
}

QString TCFOP::RetornarDescCampo(const QString& NomeCampo) {
    const QString n = NomeCampo.toUpper();
    if (n == QLatin1String("COD_FCFOP"))
        return QStringLiteral("Código");
    if (n == QLatin1String("DES_CFOP"))
        return QStringLiteral("Descrição");
    if (n == QLatin1String("DTA_INI"))
        return QStringLiteral("Início Vigência");
    if (n == QLatin1String("DTA_FIN"))
        return QStringLiteral("Final Vigência");
    if (n == QLatin1String("COD_FNAT_BC_CRED"))
        return QStringLiteral("Nat.Base Cálc.Crédito");
    return QString();
}

// The left join keeps the CFOPs whose credit nature has no match, with a null description; an
// inner join would drop them from the list.
QString TCFOP::SQLListaCadastro() {
    return QStringLiteral(
        "select c.cod_fCfop, c.des_Cfop, c.dta_ini, c.dta_fin, c.cod_fnat_bc_cred, "
        "n.des_nat_bc_cred from tab_fcfop c "
        "left join tab_fnat_bc_cred n on n.cod_fnat_bc_cred = c.cod_fnat_bc_cred");
}

QString TCFOP::SQLComboCfop(const QString& Valor) {
    return SQLPesquisa(Consulta(true, kOrdemDescricao), Valor);
}

QString TCFOP::SQLComboCfop(qint64 Valor) {
    return SQLCodigo(Consulta(true, kOrdemDescricao),
                     CodigoIgualInteiro(QStringLiteral("c.cod_fcfop"), Valor));
}

QString TCFOP::SQLComboCfopPorTipoDocto(const QString& Tipo, const QString& Valor) {
    // The first digit of the code, read from its text.
    const QString digito = QStringLiteral("substr(c.cod_fcfop::text, 1, 1)");
    QString condicao;
    // Only the first character decides. With Tipo "2", code 1102 stays because its text begins
    // with 1, and 5102 is left out. An empty Tipo matches neither branch, so condicao stays empty
    // and nothing is restricted.
    const QString tipo = Tipo.left(1);
    if (tipo == QLatin1String("2"))
        condicao =
            CodigoNaLista(digito, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    else if (tipo == QLatin1String("3"))
        condicao =
            CodigoNaLista(digito, {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")});
    return SQLPesquisa(Consulta(false, kOrdemCodigo), Valor, condicao);
}
