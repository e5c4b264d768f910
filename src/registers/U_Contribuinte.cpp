/*
 * Checks and writes a taxpayer together with two child lists, its contribution rates and its dated
 * history, and builds the query that lists taxpayers. ProcessarFilhos carries the taxpayer's
 * operation over to the lists, while DepoisDeGravar adds a history row for the data just written.
 * That history row, once written, loads a second TContribuinte and alters it with
 * cadastrar_historico off, so the two classes call each other for one round and stop. The lists
 * can be used only between CriarObjetosFilhos and DestruirObjetosFilhos.
 */
#include "U_Contribuinte.h"

#include <QHash>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ContribuinteHistorico.h"
#include "U_DocumentosFiscais.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_ListaFilhos.h"
#include "U_ValidacaoContribuinte.h"
#include "U_contribuicoes.h"

namespace {

// Shorthand for turning a value into SQL text through the connection class; the queries below pass
// their string values through it instead of quoting by hand.
QString Texto(const QString& v) {
    return TConexaoServidor::Texto(v);
}

}  // namespace

TContribuinte::TContribuinte(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

TContribuinte::~TContribuinte() = default;

void TContribuinte::CriarObjetosFilhos() {
    FListaINCTRIB =
        new TListaFilhos(FConexaoServidor, nullptr, &TContribuicoes::staticMetaObject, this, this);
    // The history list is given this object because its rows take their taxpayer code and tenant
    // from a TContribuinte parent.
    FListaHistorico = new TListaFilhos(FConexaoServidor, nullptr,
                                       &TContribuinteHistorico::staticMetaObject, this, this);
}

// The pointers go back to null so that ProcessarFilhos skips the lists afterwards and a second
// call deletes nothing.
void TContribuinte::DestruirObjetosFilhos() {
    delete FListaINCTRIB;
    FListaINCTRIB = nullptr;
    delete FListaHistorico;
    FListaHistorico = nullptr;
}

void TContribuinte::ProcessarFilhos() {
    // The order of this array is the order of work: rates first, then history, for deleting as
    // well as for saving. An operation other than insert, update or delete leaves both lists
    // alone.
    for (TListaFilhos* l : {FListaINCTRIB, FListaHistorico}) {
        if (l == nullptr)
            continue;
        if (FTipoOperacao == toExclusao)
            l->ExcluirFilhos();
        else if (FTipoOperacao == toInclusao || FTipoOperacao == toAlteracao)
            l->GravarFilhos();
    }
}

// An insert gets a history row whatever cadastrar_historico says; an update gets one only when the
// flag is set. The update made by TContribuinteHistorico::DepoisDeGravar runs with the flag false
// and leaves at the first test; without that, each history row would write the taxpayer and each
// taxpayer write would add another history row.
void TContribuinte::DepoisDeGravar() {
    if (FTipoOperacao != toInclusao && !(FTipoOperacao == toAlteracao && cadastrar_historico))
        return;
    // Written inside this object's transaction: a failure rolls the whole write back.
    auto historico = TClasseNegocio::Novo<TContribuinteHistorico>(FConexaoServidor, this);
    historico->SetFlgControlaTransacao(false);
    // Must come before the assignments below: the status is one of the copied columns, so a later
    // copy would overwrite the value chosen for it.
    historico->CopiarDoContribuinte(*this);
    // The history row refuses status 0, so 0 becomes 1 and any other status is kept. The row's
    // data then goes back to the taxpayer, so a taxpayer inserted with status 0 ends up stored
    // with 1.
    historico->Setflg_status_reg(flg_status_reg() == 0 ? 1 : flg_status_reg());
    // The validity date comes from the database server, so it does not depend on the clock of the
    // machine running the program.
    historico->dta_vigencia = TDateTime::FromQDate(FConexaoServidor->PegarDataServidorBD());
    historico->dta_inativacao = TDateTime();
    // Any nonzero number would do here: it satisfies the history row's validation, and the insert
    // replaces it with the taxpayer's next free number. With rows 1 and 2 present, the new row
    // gets 3, not 1.
    historico->cod_historico = 1;
    historico->Incluir();
}

// Runs the same code and data checks whatever the operation, unlike the history class, which skips
// its own on a delete. The message passed on is the one for the cumulative regime indicator, the
// wording being the only thing the two classes choose for themselves.
void TContribuinte::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    ValidacaoContribuinte::ValidarCodigo(cod_fcontribuinte);
    ValidacaoContribuinte::ValidarDados(
        *this, QStringLiteral("Código indicador da Regime Cumulativo inválido!"));
}

QString TContribuinte::SQLListaCadastro() {
    // With a code set, the tenant restriction comes from FiltroLicenca, appended straight after
    // the comparison; without one, the tenant itself is the condition, so the where clause always
    // has something to test.
    const QString filtro = cod_fcontribuinte.isEmpty()
                               ? QStringLiteral("ct.cnpj_licenca = ") + Texto(cnpj_licenca())
                               : QStringLiteral("ct.cod_fcontribuinte = ") +
                                     Texto(cod_fcontribuinte) +
                                     FiltroLicenca(cnpj_licenca(), QStringLiteral("ct"));
    // The inner join drops a taxpayer whose municipality code has no row in tab_fmunicipio, while
    // the left join keeps one without a matching CNAE and leaves its description null. The case
    // expressions have no else, so a code outside those listed also gives a null description:
    // flg_ind_ativ '4' reads as real estate activity, '5' as null.
    return QStringLiteral(
               "select ct.cod_fcontribuinte, ct.nom_contribuinte, ct.cod_fuf, "
               "ct.cod_fmunicipio, mn.des_municipio, ct.num_suframa_contribuinte, "
               "ct.flg_status_reg, ct.flg_nat_pj, "
               "case ct.flg_nat_pj when '00' then '00 - Sociedade empresária em geral' "
               "when '01' then '01 - Sociedade cooperativa' "
               "when '02' then '02 - Entidade sujeita ao PIS/Pasep exclusiva' end as des_nat_pj, "
               "ct.flg_ind_ativ, "
               "case ct.flg_ind_ativ when '0' then '0 - Industrial ou equiparado a industrial' "
               "when '1' then '1 - Prestador de serviços' "
               "when '2' then '2 - Atividade de comércio' "
               "when '3' then '3 - Atividade financeira' "
               "when '4' then '4 - Atividade imobiliária' when '9' then '9 - Outros' "
               "end as des_ind_ativ, ct.flg_inc_trib, "
               "case ct.flg_inc_trib when '1' then '1 - Escrituração com incidência "
               "exclusivamente no regime não-cumulativo' "
               "when '2' then '2 - Escrituração com incidência exclusivamente no regime "
               "cumulativo' "
               "when '3' then '3 - Escrituração com incidência nos regimes não-cumulativo e "
               "cumulativo' "
               "when '4' then '4 - Empresa Optante pelo Simples Nacional' end as des_inc_trib, "
               "ct.flg_apro_cred, "
               "case ct.flg_apro_cred when '1' then '1 - Método de Apropriação Direta' "
               "when '2' then '2 - Método de Rateio Proporcional (Receita Bruta)' "
               "end as des_apro_cred, ct.flg_tipo_cont, "
               "case ct.flg_tipo_cont when '1' then '1 - Apuração da Contribuição "
               "Exclusivamente a Alíquota Básica' "
               "when '2' then '2 - Apuração da Contribuição a Alíquotas Específicas' "
               "end as des_tipo_cont, ct.flg_reg_cum, "
               "case ct.flg_reg_cum when '1' then '1 - Regime de Caixa - Escrituração "
               "Consolidada' "
               "when '2' then '2 - Regime de Competência - Escrituração Consolidada' "
               "when '9' then '9 - Regime de Competência - Escrituração Detalhada' "
               "end as des_reg_cum, ct.cod_fsistema, ct.cod_cnae, cn.des_descricao, "
               "ct.flg_validagtin, ct.cod_ajuste_icms "
               "from tab_fcontribuinte ct "
               "inner join tab_fmunicipio mn on mn.cod_fmunicipio = ct.cod_fmunicipio "
               "left join tab_cnae cn on cn.cod_cnae = ct.cod_cnae where %1")
        .arg(filtro);
}

// Looks for number 1 because numbering starts there; a taxpayer that has only later numbers gives
// false. The tenant plays no part in the search.
bool TContribuinte::ContribuinteCadastradoNoHistorico() {
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(
        QStringLiteral("select 1 from tab_fcontribuinte_historico where cod_fcontribuinte = %1 "
                       "and cod_historico = 1")
            .arg(Texto(cod_fcontribuinte)),
        ds);
    return !ds.IsEmpty();
}

QString TContribuinte::RetornarDescCampo(const QString& NomeCampo) {
    // Keys must be in upper case, since the name is converted before the lookup: "des_municipio"
    // finds "Município". A column not listed gives an empty caption.
    static const QHash<QString, QString> kLegendas = {
        {QStringLiteral("COD_FCONTRIBUINTE"), QStringLiteral("Código")},
        {QStringLiteral("NOM_CONTRIBUINTE"), QStringLiteral("Nome")},
        {QStringLiteral("COD_FUF"), QStringLiteral("Cód. UF")},
        {QStringLiteral("COD_FMUNICIPIO"), QStringLiteral("Cód. Município")},
        {QStringLiteral("NUM_SUFRAMA_CONTRIBUINTE"), QStringLiteral("SUFRAMA")},
        {QStringLiteral("FLG_NAT_PJ"), QStringLiteral("Natureza PJ")},
        {QStringLiteral("FLG_IND_ATIV"), QStringLiteral("Ind. Atividade")},
        {QStringLiteral("DES_MUNICIPIO"), QStringLiteral("Município")},
    };
    return kLegendas.value(NomeCampo.toUpper());
}

void TContribuinte::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocio::FormatarCampoDataSet(Campo);
    // The mask is set after the base formatting so that it is the one left on the code field. The
    // name is compared without regard to case, as the column may arrive in either.
    if (Campo != nullptr &&
        Campo->FieldName().compare(QLatin1String("COD_FCONTRIBUINTE"), Qt::CaseInsensitive) == 0)
        Campo->SetEditMask(TDocumentosFiscais::RetornarMascaraCNPJCPFValido(false));
}
