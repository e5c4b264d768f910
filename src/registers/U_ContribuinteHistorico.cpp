/*
 * Keeps the numbered history of a taxpayer's descriptive data and pushes each row written back
 * into the taxpayer. The key comes from the parent, the number is worked out during the insert,
 * and DepoisDeGravar reloads the taxpayer, copies the shared columns over it and alters it.
 * ColunasDescritivas is the single list behind the copying in both directions, so a column missing
 * there travels neither way. Both writes share one transaction, which the code that started the
 * outer write controls.
 */
#include "U_ContribuinteHistorico.h"

#include <QDateTime>
#include <QHash>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Contribuinte.h"
#include "U_DocumentosFiscais.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_ListaFilhos.h"
#include "U_ValidacaoContribuinte.h"

namespace {

QString Texto(const QString& v) {
    return TConexaoServidor::Texto(v);
}

// Copies by name through Qt's property system, so both classes must declare each name with the
// same spelling and case. The result of setProperty is ignored: a misspelt name copies nothing and
// raises no error.
void CopiarPropriedades(const QObject& de, QObject& para, const QStringList& nomes) {
    for (const QString& n : nomes) {
        const QByteArray nome = n.toLatin1();
        para.setProperty(nome.constData(), de.property(nome.constData()));
    }
}

}  // namespace

TContribuinteHistorico::TContribuinteHistorico(TConexaoServidor* ConexaoServidor,
                                               TClasseNegocio* ObjetoPai, QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    // A virtual call made in a constructor runs this class's version, so an override in a derived
    // class would not take part here.
    if (ObjetoPai != nullptr)
        AcertarChaveObjetoFilho(ObjetoPai);
}

TContribuinteHistorico::~TContribuinteHistorico() = default;

// A new shared column needs a Q_PROPERTY in both classes, a name here and a place in the select of
// SQLListarFilhos. The taxpayer code, the history number and the two dates are left out because
// they identify or date the row; flg_validagtin and cod_ajuste_icms exist only in the taxpayer.
const QStringList& TContribuinteHistorico::ColunasDescritivas() {
    static const QStringList k = {
        QStringLiteral("nom_contribuinte"), QStringLiteral("cod_fuf"),
        QStringLiteral("cod_fmunicipio"),   QStringLiteral("num_suframa_contribuinte"),
        QStringLiteral("flg_nat_pj"),       QStringLiteral("flg_ind_ativ"),
        QStringLiteral("flg_status_reg"),   QStringLiteral("flg_inc_trib"),
        QStringLiteral("flg_apro_cred"),    QStringLiteral("flg_tipo_cont"),
        QStringLiteral("cod_fsistema"),     QStringLiteral("flg_reg_cum"),
        QStringLiteral("cod_cnae"),         QStringLiteral("cnpj_licenca")};
    return k;
}

// A null parent, or one that is not a TContribuinte, leaves the present key untouched instead of
// clearing it.
void TContribuinteHistorico::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    const auto* pai = qobject_cast<const TContribuinte*>(ObjetoPai);
    if (pai == nullptr)
        return;
    cod_fcontribuinte = pai->cod_fcontribuinte;
    Setcnpj_licenca(pai->cnpj_licenca());
}

void TContribuinteHistorico::CopiarDoContribuinte(const TContribuinte& Contribuinte) {
    // The key is set apart because cod_fcontribuinte is not among the descriptive columns. The
    // const_cast only fits the inherited signature; the method reads the taxpayer and changes
    // nothing in it.
    AcertarChaveObjetoFilho(const_cast<TContribuinte*>(&Contribuinte));
    CopiarPropriedades(Contribuinte, *this, ColunasDescritivas());
}

QString TContribuinteHistorico::SQLListarFilhos() {
    // The key is taken again at each call because the parent's code may have been filled in or
    // changed since this object was built.
    if (FObjetoNegocioPai != nullptr)
        AcertarChaveObjetoFilho(FObjetoNegocioPai);
    return QStringLiteral(
               "select ct.cod_fcontribuinte, ct.cod_historico, ct.nom_contribuinte, ct.cod_fuf, "
               "ct.cod_fmunicipio, mn.des_municipio, ct.num_suframa_contribuinte, ct.flg_nat_pj, "
               "ct.flg_ind_ativ, ct.flg_status_reg, ct.flg_inc_trib, ct.flg_apro_cred, "
               "ct.flg_tipo_cont, ct.cod_fsistema, ct.flg_reg_cum, ct.dta_vigencia, "
               "ct.dta_inativacao, ct.cod_cnae "
               "from tab_fcontribuinte_historico ct "
               "inner join tab_fmunicipio mn on mn.cod_fmunicipio = ct.cod_fmunicipio "
               "where ct.cod_fcontribuinte = %1%2")
        .arg(Texto(cod_fcontribuinte), FiltroLicenca(cnpj_licenca(), QStringLiteral("ct")));
}

// Checks run one at a time and the first failure throws, so their order decides which message the
// user sees. The end date is not checked, since an open row has none.
void TContribuinteHistorico::EfetuarPreValidacao() {
    TClasseNegocioFilho::EfetuarPreValidacao();
    // A delete needs only the base's check, so a row with incomplete data can still be removed.
    if (FTipoOperacao != toInclusao && FTipoOperacao != toAlteracao)
        return;
    ValidacaoContribuinte::ValidarCodigo(cod_fcontribuinte);
    if (cod_fuf.trimmed().isEmpty())
        throw EVorstalError(QStringLiteral("A UF é de preenchimento obrigatório !"));
    ValidacaoContribuinte::ValidarDados(
        *this, QStringLiteral("Código indicador de Regime Cumulativo inválido!"));
    // Applies to inserts too, although the number is replaced there: the caller has to supply some
    // nonzero value, as TContribuinte::DepoisDeGravar does with 1.
    if (cod_historico == 0)
        throw EVorstalAlert(
            QStringLiteral("O Código do Histórico é de preenchimento obrigatório!"));
    if (flg_status_reg() == 0)
        throw EVorstalAlert(QStringLiteral("O Status do Registro é de preenchimento obrigatório!"));
    if (cod_fsistema.isEmpty())
        throw EVorstalAlert(QStringLiteral("O Código do Sistema é de preenchimento obrigatório!"));
    if (dta_vigencia.Vazia())
        throw EVorstalAlert(QStringLiteral("A Data de Vigência é de preenchimento obrigatório !"));
}

// Numbers follow the greatest one present, so gaps are not filled: rows 1, 2 and 5 give 6.
// Deleting the last row frees its number: with 3 gone from 1, 2 and 3, the next is 3 again.
qint64 TContribuinteHistorico::PegarProximoCodigoContribuinte() {
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(
        QStringLiteral("select coalesce(max(cod_historico), 0) as UltimoCodigo "
                       "from tab_fcontribuinte_historico where cod_fcontribuinte = %1")
            .arg(Texto(cod_fcontribuinte)),
        ds);
    // The query has max without a group by, so it returns exactly one row even for a taxpayer with
    // no history, where coalesce turns null into 0 and the result is 1.
    ds.First();
    return ds.FieldByName(QStringLiteral("UltimoCodigo"))->AsInteger() + 1;
}

void TContribuinteHistorico::ManipularDadoAntesOperacao(TRecAtributo& RecAtt) {
    TClasseNegocioFilho::ManipularDadoAntesOperacao(RecAtt);
    // Acts on the number column of an insert only; an update keeps the number the row already has.
    if (RecAtt.Tipoperacao != toInclusao ||
        RecAtt.NomeCampo.compare(QLatin1String("COD_HISTORICO"), Qt::CaseInsensitive) != 0)
        return;
    // The member and the attribute record both receive the new number, so the object agrees with
    // the value handed on for the column.
    cod_historico = PegarProximoCodigoContribuinte();
    RecAtt.ValorAtual = QVariant(cod_historico);
}

// Altering an older row has the same effect as inserting one: the dates are not compared, so
// changing row 2 of 3 makes row 2's data the taxpayer's current data.
void TContribuinteHistorico::DepoisDeGravar() {
    if (FTipoOperacao != toInclusao && FTipoOperacao != toAlteracao)
        return;
    auto contribuinte = TClasseNegocio::Novo<TContribuinte>(FConexaoServidor);
    // The taxpayer's update joins the transaction already open for this row instead of opening and
    // committing its own.
    contribuinte->SetFlgControlaTransacao(false);
    contribuinte->cod_fcontribuinte = cod_fcontribuinte;
    // The stored taxpayer is read before the copy so that columns the history lacks, such as
    // flg_validagtin and cod_ajuste_icms, keep their values when the row is altered.
    contribuinte->Ler();
    // Both lists are loaded because Alterar also runs them through the taxpayer's ProcessarFilhos.
    contribuinte->ListaINCTRIB()->LerFilhos();
    contribuinte->ListaHistorico()->LerFilhos();
    CopiarPropriedades(*this, *contribuinte, ColunasDescritivas());
    // Must be false before Alterar, or the taxpayer would insert another history row, which would
    // alter the taxpayer again without end.
    contribuinte->cadastrar_historico = false;
    contribuinte->Alterar();
}

// The two dates hold days, not moments, so the time is dropped on the way in: 14:30 on 15 March
// passes on just 15 March. Only values of type QDateTime are treated this way; other types, and
// all other attributes, go to the base unchanged.
void TContribuinteHistorico::SetarValorAtributo(const QString& NomeAtributo,
                                                const QVariant& Valor) {
    const QString n = NomeAtributo.toUpper();
    if ((n == QLatin1String("DTA_VIGENCIA") || n == QLatin1String("DTA_INATIVACAO")) &&
        Valor.userType() == QMetaType::QDateTime)
        TClasseNegocioFilho::SetarValorAtributo(
            NomeAtributo, QVariant(DataHoraParede(Valor.toDateTime().date())));
    else
        TClasseNegocioFilho::SetarValorAtributo(NomeAtributo, Valor);
}

QString TContribuinteHistorico::RetornarDescCampo(const QString& NomeCampo) {
    // Holds upper-case names only, because the lookup converts the name first; the status, the
    // dates and other unlisted columns give an empty caption.
    static const QHash<QString, QString> kLegendas = {
        {QStringLiteral("COD_FCONTRIBUINTE"), QStringLiteral("Código")},
        {QStringLiteral("NOM_CONTRIBUINTE"), QStringLiteral("Nome")},
        {QStringLiteral("DES_MUNICIPIO"), QStringLiteral("Município")},
        {QStringLiteral("NUM_SUFRAMA_CONTRIBUINTE"), QStringLiteral("SUFRAMA")},
        {QStringLiteral("COD_FUF"), QStringLiteral("Cód. UF")},
        {QStringLiteral("COD_FMUNICIPIO"), QStringLiteral("Cód. Município")},
        {QStringLiteral("FLG_NAT_PJ"), QStringLiteral("Natureza PJ")},
        {QStringLiteral("FLG_IND_ATIV"), QStringLiteral("Ind. Atividade")},
    };
    return kLegendas.value(NomeCampo.toUpper());
}

void TContribuinteHistorico::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocioFilho::FormatarCampoDataSet(Campo);
    // Gives the taxpayer code the same CNPJ/CPF mask as the taxpayer's own list, after the base
    // formatting so that it prevails.
    if (Campo != nullptr &&
        Campo->FieldName().compare(QLatin1String("COD_FCONTRIBUINTE"), Qt::CaseInsensitive) == 0)
        Campo->SetEditMask(TDocumentosFiscais::RetornarMascaraCNPJCPFValido(false));
}
