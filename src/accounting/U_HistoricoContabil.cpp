/*
 * Maintains the standard entry texts and answers lookups on them. The instance side serves the
 * registration window: it builds the list query, copies a dataset row into the attributes, checks
 * them before storing, and names or hides the columns. The static side serves other callers
 * without an object: the lookups share one column definition and one taxpayer-and-year condition,
 * both written for the table alias c. PegarContaHistorico reads a single default account and turns
 * every failure into 0.
 */
#include "U_HistoricoContabil.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_ExercicioContabil.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_ParametroContabilSQL.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_VorstalException.h"

namespace {

// The static methods have no object to ask for its licence, so they take it from the global data
// module, which may not exist yet.
QString LicencaDoLogin() {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.chave_licenca : QString();
}

// The account of the column A.<Coluna> in the entry text's own year, masked; null when the code
// names no account of that year.
QString ContaDoAno(const char* Coluna, const char* Nome) {
    // The result is one column of an outer select whose table must have the alias A. Being a
    // scalar subquery, it keeps the entry text in the list even when no account matches, where an
    // inner join would drop the row. Both arguments go into the SQL as they stand, so pass only
    // literals: "COD_CTA_DEB" and "CONTA_DEBITO" give "C.COD_CONTA_CONTABIL = A.COD_CTA_DEB ... as
    // CONTA_DEBITO".
    return QStringLiteral(
               "(select FNC_CONTA_FORMATADA_POR_TIPO(C.DES_NUM_CONTA_CONTABIL, "
               "C.COD_EXERCICIO_CONTABIL, C.COD_FCONTRIBUINTE, 'tmContaContabil') from "
               "TAB_CONTA_CONTABIL C where C.COD_FCONTRIBUINTE = A.COD_FCONTRIBUINTE and "
               "C.COD_CONTA_CONTABIL = A.") +
           QLatin1String(Coluna) +
           QStringLiteral(" and C.COD_EXERCICIO_CONTABIL = A.COD_EXERCICIO) as ") +
           QLatin1String(Nome);
}

// The lookups' columns: the identifier and "code - short description - identifier".
PesquisaTabelaCodigo::TConsultaCodigo Consulta() {
    using namespace PesquisaTabelaCodigo;
    // The alias c set here is the one CondicaoAno uses in its conditions; change both together.
    TConsultaCodigo c;
    c.Tabela = QStringLiteral("tab_historico_contabil c");
    c.Chave = QStringLiteral("c.cod_historico_contabil");
    c.Descricao = Concatenar({QStringLiteral("c.cod_historico"), Separador(),
                              QStringLiteral("c.des_descricao_resumida"), Separador(),
                              QStringLiteral("c.cod_historico_contabil")});
    c.Ordem = QStringLiteral("c.cod_historico");
    return c;
}

// One taxpayer and year of the logged tenant, under the alias c.
QString CondicaoAno(const QString& Contribuinte, qint64 Exercicio) {
    // The licence filter is appended without an " and " of its own here, so FiltroLicenca has to
    // bring the connective.
    return PesquisaTabelaCodigo::CodigoIgualTexto(QStringLiteral("c.cod_fcontribuinte"),
                                                  Contribuinte) +
           QStringLiteral(" and ") +
           PesquisaTabelaCodigo::CodigoIgualInteiro(QStringLiteral("c.cod_exercicio"), Exercicio) +
           FiltroLicenca(LicencaDoLogin(), QStringLiteral("c"));
}

}  // namespace

THistoricoContabil::THistoricoContabil(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

THistoricoContabil::~THistoricoContabil() = default;

// Unlike the lookups, this list filters by the object's own licence, not by the one of the login.
// Each account comes twice: the stored code, which DataSetToAtributoFixo copies back, and the
// formatted number, which is only for display.
QString THistoricoContabil::SQLListaCadastro() {
    return QStringLiteral(
               "select A.COD_FCONTRIBUINTE, A.COD_EXERCICIO, A.COD_HISTORICO_CONTABIL, "
               "A.COD_HISTORICO, A.DES_DESCRICAO_RESUMIDA, A.DES_DESCRICAO_ANA, "
               "A.DES_DESCRICAO_SINT, A.COD_CTA_DEB, ") +
           ContaDoAno("COD_CTA_DEB", "CONTA_DEBITO") + QStringLiteral(", A.COD_CTA_CRED, ") +
           ContaDoAno("COD_CTA_CRED", "CONTA_CREDITO") +
           QStringLiteral(
               ", A.DTA_VIGENCIA, A.DTA_CADASTRO from tab_historico_contabil A where "
               "A.COD_FCONTRIBUINTE = ") +
           TConexaoServidor::Texto(cod_fcontribuinte) +
           FiltroLicenca(cnpj_licenca(), QStringLiteral("A"));
}

void THistoricoContabil::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    if (DataSet == nullptr)
        return;
    // The names are spelled exactly like the declared properties, since the same text finds the
    // field and then the attribute. CONTA_DEBITO and CONTA_CREDITO are left out because no
    // attribute holds them. A column absent from the dataset leaves its attribute with the value
    // it had.
    for (const char* coluna :
         {"cod_fcontribuinte", "cod_exercicio", "cod_historico_contabil", "cod_historico",
          "des_descricao_resumida", "des_descricao_ana", "des_descricao_sint", "cod_cta_deb",
          "cod_cta_cred", "dta_vigencia", "dta_cadastro"}) {
        const QString nome = QString::fromLatin1(coluna);
        if (TField* f = DataSet->FindField(nome))
            SetarValorAtributo(nome, f->Value());
    }
}

void THistoricoContabil::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    // Other operations, such as a deletion, skip the checks below and need only what the base
    // class asks for.
    if (FTipoOperacao != toInclusao && FTipoOperacao != toAlteracao)
        return;
    // The first missing value raises and ends the check, so the user sees one message at a time.
    // Texts are trimmed first: a code of three blanks counts as missing. Year 0 is the attribute's
    // initial value and means that none was chosen. A missing code raises EVorstalError while the
    // others raise EVorstalAlert, so a caller that tells them apart must expect both.
    if (cod_fcontribuinte.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("O Contribuinte é de preenchimento obrigatório !"));
    if (cod_exercicio == 0)
        throw EVorstalAlert(QStringLiteral("O Exercício é de preenchimento obrigatório !"));
    if (cod_historico.trimmed().isEmpty())
        throw EVorstalError(
            QStringLiteral("O Código do Histórico é de preenchimento obrigatório !"));
    if (dta_vigencia.Vazia())
        throw EVorstalAlert(QStringLiteral("A Data de Vigência é de preenchimento obrigatório !"));
}

QString THistoricoContabil::RetornarDescCampo(const QString& NomeCampo) {
    // The stored account code and its formatted number share one label: FormatarCampoDataSet hides
    // the code and leaves the number visible, so the two do not appear side by side in the list.
    return ParametroContabilSQL::Descricao({{"COD_FCONTRIBUINTE", "Contribuinte"},
                                            {"COD_EXERCICIO", "Exercício"},
                                            {"COD_HISTORICO_CONTABIL", "ID"},
                                            {"COD_HISTORICO", "Código"},
                                            {"DES_DESCRICAO_RESUMIDA", "Descrição"},
                                            {"DES_DESCRICAO_ANA", "Descrição Analítico"},
                                            {"DES_DESCRICAO_SINT", "Descrição Sintético"},
                                            {"COD_CTA_DEB", "Conta Débito"},
                                            {"CONTA_DEBITO", "Conta Débito"},
                                            {"COD_CTA_CRED", "Conta Crédito"},
                                            {"CONTA_CREDITO", "Conta Crédito"},
                                            {"DTA_VIGENCIA", "Data Vigência"},
                                            {"DTA_CADASTRO", "Data Cadastro"}},
                                           NomeCampo);
}

void THistoricoContabil::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocio::FormatarCampoDataSet(Campo);
    if (Campo == nullptr)
        return;
    const QString n = Campo->FieldName().toUpper();
    bool mostrar = true;
    // The flag stays true only while the name differs from every hidden one. The name was put in
    // upper case, so "cod_cta_deb" is hidden just like "COD_CTA_DEB", while CONTA_DEBITO matches
    // none and is shown.
    for (const char* oculto : {"COD_FCONTRIBUINTE", "COD_HISTORICO_CONTABIL", "COD_CTA_DEB",
                               "COD_CTA_CRED", "DES_DESCRICAO_ANA", "DES_DESCRICAO_SINT"})
        mostrar = mostrar && n != QLatin1String(oculto);
    ParametroContabilSQL::Mostrar(Campo, mostrar);
}

qint64 THistoricoContabil::PegarUltimoExercicioContabil(const QString& Contribuinte, qint64 Ano) {
    return TExercicioContabil::PegarExercicioPeloAno(Contribuinte, Ano, FConexaoServidor);
}

QString THistoricoContabil::SQLComboHistoricoContabil(const QString& Valor,
                                                      const QString& Contribuinte,
                                                      qint64 Exercicio) {
    return PesquisaTabelaCodigo::SQLPesquisa(Consulta(), Valor,
                                             CondicaoAno(Contribuinte, Exercicio));
}

QString THistoricoContabil::SQLComboHistoricoContabilChave(const QString& Valor,
                                                           const QString& Contribuinte,
                                                           qint64 Exercicio) {
    bool ok = false;
    // Blanks around the number are accepted: " 42 " looks up 42. An empty text, "4x" or a number
    // too large for 64 bits clears ok, and the condition becomes "1 = 0". The caller then still
    // gets a valid query with the usual columns, only without rows.
    const qint64 id = Valor.trimmed().toLongLong(&ok);
    const QString condicaoId = ok ? PesquisaTabelaCodigo::CodigoIgualInteiro(
                                        QStringLiteral("c.cod_historico_contabil"), id)
                                  : QStringLiteral("1 = 0");
    return PesquisaTabelaCodigo::SQLCodigo(
        Consulta(), condicaoId + QStringLiteral(" and ") + CondicaoAno(Contribuinte, Exercicio));
}

qint64 THistoricoContabil::PegarContaHistorico(qint64 ID_Conta, qint64 Exercicio,
                                               const QString& TipoDebCred,
                                               const QString& Contribuinte,
                                               TConexaoServidor* Conexao) {
    // The side is compared exactly, so "d" leaves the column empty and gives 0 without a query.
    // The column name comes from these two literals and not from the argument, which keeps the
    // caller's text out of the select list.
    QString coluna;
    if (TipoDebCred == QLatin1String("D"))
        coluna = QStringLiteral("COD_CTA_DEB");
    else if (TipoDebCred == QLatin1String("C"))
        coluna = QStringLiteral("COD_CTA_CRED");
    if (coluna.isEmpty() || Conexao == nullptr)
        return 0;
    try {
        // The dataset lives on the stack: freed once, on every path.
        TClientDataSet ds;
        Conexao->AbrirSQL(
            QStringLiteral("select L.") + coluna +
                QStringLiteral(" as Conta from tab_historico_contabil L where "
                               "L.COD_FCONTRIBUINTE = ") +
                TConexaoServidor::Texto(Contribuinte) + QStringLiteral(" and L.COD_EXERCICIO = ") +
                QString::number(Exercicio) + QStringLiteral(" and L.COD_HISTORICO_CONTABIL = ") +
                QString::number(ID_Conta) + FiltroLicenca(LicencaDoLogin(), QStringLiteral("L")),
            ds);
        if (!ds.Active() || ds.IsEmpty())
            return 0;
        ds.First();
        const TField* conta = ds.FindField(QStringLiteral("Conta"));
        // A null account is reported as 0, the same answer as for a text that does not exist.
        return conta == nullptr || conta->IsNull() ? 0 : conta->AsLargeInt();
    } catch (...) {
        // Errors of any type end here, so a caller cannot tell a failed query from a missing
        // account and must treat 0 as "no default account".
        return 0;
    }
}
