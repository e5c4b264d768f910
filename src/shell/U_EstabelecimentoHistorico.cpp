/*
 * Keeps an establishment's dated history rows and its own row in step. Data moves both ways
 * through the single name list of ColunasDescritivas: CopiarDoEstabelecimento fills a history row
 * from the establishment, and DepoisDeGravar copies a written row back onto it. The taxpayer and
 * establishment keys have to be set before an insert, because ManipularDadoAntesOperacao draws the
 * row's number from them. The remaining methods check the mandatory fields, cut times off the two
 * dates and prepare the query and columns of the grid.
 */
#include "U_EstabelecimentoHistorico.h"

#include <QDate>
#include <QDateTime>
#include <QHash>

#include "U_ConexaoServidor.h"
#include "U_Estabelecimento.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_VorstalException.h"

namespace {

// Copies the named properties from one object to the other.
void CopiarPropriedades(const QObject& de, QObject& para, const QStringList& nomes) {
    // Works by property name alone, so each name must match a Q_PROPERTY of both classes in exact
    // case. Qt reports no error for a wrong one: an unknown name reads as an invalid value, and
    // setting it merely adds a dynamic property to the target.
    for (const QString& n : nomes) {
        const QByteArray nome = n.toLatin1();
        para.setProperty(nome.constData(), de.property(nome.constData()));
    }
}

// A date without its time of day.
QVariant SoData(const QVariant& v) {
    // Just a QDateTime is cut, so 15/03 14:30 is rebuilt from 15/03 alone. A value of another
    // type, a null one included, passes through unchanged.
    if (v.userType() == QMetaType::QDateTime)
        return QVariant(DataHoraParede(v.toDateTime().date()));
    return v;
}

}  // namespace

TEstabelecimentoHistorico::TEstabelecimentoHistorico(TConexaoServidor* ConexaoServidor,
                                                     TClasseNegocio* ObjetoPai, QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    // Inside a constructor this virtual call runs this class's own version. Without a parent the
    // keys stay empty, and the caller has to set them before numbering or writing the row.
    if (ObjetoPai != nullptr)
        AcertarChaveObjetoFilho(ObjetoPai);
}

TEstabelecimentoHistorico::~TEstabelecimentoHistorico() = default;

const QStringList& TEstabelecimentoHistorico::ColunasDescritivas() {
    // A new descriptive column needs a property in both classes and an entry here, or it is copied
    // in neither direction. The keys, cod_historico and the two dates are left out because they
    // belong to the history row alone. The establishment's cod_clas_estab_ind is not listed
    // either, so a history row neither keeps nor changes it.
    static const QStringList k = {QStringLiteral("nom_estabelecimento"),
                                  QStringLiteral("cod_fuf"),
                                  QStringLiteral("num_ie_estabelecimento"),
                                  QStringLiteral("cod_fmunicipio"),
                                  QStringLiteral("num_im_estabelecimento"),
                                  QStringLiteral("num_suframa_estabelecimento"),
                                  QStringLiteral("flg_status_reg"),
                                  QStringLiteral("flg_ind_escri"),
                                  QStringLiteral("cod_fsistema"),
                                  QStringLiteral("end_logr_estabelecimento"),
                                  QStringLiteral("end_num_estabelecimento"),
                                  QStringLiteral("end_compl_estabelecimento"),
                                  QStringLiteral("end_bairro_estabelecimento"),
                                  QStringLiteral("end_cep"),
                                  QStringLiteral("end_contato"),
                                  QStringLiteral("end_fone"),
                                  QStringLiteral("end_fax"),
                                  QStringLiteral("flg_perfil"),
                                  QStringLiteral("flg_ind_atividade"),
                                  QStringLiteral("nom_email"),
                                  QStringLiteral("nom_fantasia"),
                                  QStringLiteral("cod_cnae"),
                                  QStringLiteral("cnpj_licenca")};
    return k;
}

void TEstabelecimentoHistorico::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    const auto* pai = qobject_cast<const TEstabelecimento*>(ObjetoPai);
    // A null parent, or one of another class, leaves the present keys as they are instead of
    // clearing them.
    if (pai == nullptr)
        return;
    cod_fcontribuinte = pai->cod_fcontribuinte;
    cod_festabelecimento = pai->cod_festabelecimento;
    Setcnpj_licenca(pai->cnpj_licenca());
}

// Sets neither cod_historico nor the dates. The caller still has to give dta_vigencia, which
// EfetuarPreValidacao demands.
void TEstabelecimentoHistorico::CopiarDoEstabelecimento(const TEstabelecimento& Estabelecimento) {
    // The cast is there because the overridden method takes a non-const pointer; the parent is
    // only read through it.
    AcertarChaveObjetoFilho(const_cast<TEstabelecimento*>(&Estabelecimento));
    CopiarPropriedades(Estabelecimento, *this, ColunasDescritivas());
}

QString TEstabelecimentoHistorico::SQLListarFilhos() {
    // The parent's current keys win over the copies held here, which were taken earlier and may be
    // out of date. The copies serve when the object has no establishment as parent.
    const auto* pai = qobject_cast<const TEstabelecimento*>(FObjetoNegocioPai);
    const QString contribuinte = pai != nullptr ? pai->cod_fcontribuinte : cod_fcontribuinte;
    const QString estabelecimento =
        pai != nullptr ? pai->cod_festabelecimento : cod_festabelecimento;
    // The filter in %3 follows %2 directly, so its text has to bring its own space and "and". The
    // inner joins drop a history row whose taxpayer or municipality has no match. There is no
    // order by, so the order of the rows is not guaranteed.
    return QStringLiteral(
               "select hist.*, ct.nom_contribuinte, mn.des_municipio "
               "from tab_festabelecimento_historico hist "
               "inner join tab_fcontribuinte ct on ct.cod_fcontribuinte = hist.cod_fcontribuinte "
               "inner join tab_fmunicipio mn on mn.cod_fmunicipio = hist.cod_fmunicipio "
               "where hist.cod_fcontribuinte = %1 and hist.cod_festabelecimento = %2%3")
        .arg(TConexaoServidor::Texto(contribuinte), TConexaoServidor::Texto(estabelecimento),
             FiltroLicenca(pai != nullptr ? pai->cnpj_licenca() : cnpj_licenca(),
                           QStringLiteral("hist")));
}

void TEstabelecimentoHistorico::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    // Other operations, such as a delete, need only the base checks.
    if (FTipoOperacao != toInclusao && FTipoOperacao != toAlteracao)
        return;
    // The first missing field raises the alert and ends the check, so the user gets one message at
    // a time, in the order of the calls below.
    auto exigir = [](bool falta, const char* mensagem) {
        if (falta)
            throw EVorstalAlert(QString::fromUtf8(mensagem));
    };
    exigir(cod_fcontribuinte.isEmpty(), "O Contribuinte é de preenchimento obrigatório !");
    exigir(cod_festabelecimento.isEmpty(), "O Estabelecimento é de preenchimento obrigatório !");
    // Applies to an insert too: cod_historico must be non-zero by the time this runs, although the
    // number stored is the one drawn in ManipularDadoAntesOperacao.
    exigir(cod_historico == 0, "O ID é de preenchimento obrigatório !");
    exigir(cod_fmunicipio == 0, "O Município é de preenchimento obrigatório !");
    // The status is demanded on insert only; an update with status 0 passes this check.
    exigir(FTipoOperacao == toInclusao && flg_status_reg() == 0,
           "O Status do Registro é de preenchimento obrigatório !");
    exigir(cod_fsistema.isEmpty(), "O Código do Sistema é de preenchimento obrigatório !");
    exigir(flg_perfil.isEmpty(), "O Perfil é de preenchimento obrigatório !");
    exigir(flg_ind_atividade.isEmpty(), "O Código de Atividade é de preenchimento obrigatório !");
    exigir(dta_vigencia.Vazia(), "A Data de Vigência é de preenchimento obrigatório !");
}

qint64 TEstabelecimentoHistorico::PegarProximoCodigoEstabelecimento() {
    TClientDataSet ds;
    // With rows 1, 2 and 5 the result is 6, so gaps are not filled, but the number of a deleted
    // last row is given again. For an establishment without history, max is null, coalesce turns
    // it into 0 and the result is 1.
    FConexaoServidor->AbrirSQL(
        QStringLiteral("select coalesce(max(cod_historico), 0) as UltimoCodigo "
                       "from tab_festabelecimento_historico where cod_fcontribuinte = %1 "
                       "and cod_festabelecimento = %2")
            .arg(TConexaoServidor::Texto(cod_fcontribuinte),
                 TConexaoServidor::Texto(cod_festabelecimento)),
        ds);
    ds.First();
    return ds.FieldByName(QStringLiteral("UltimoCodigo"))->AsInteger() + 1;
}

void TEstabelecimentoHistorico::ManipularDadoAntesOperacao(TRecAtributo& RecAtt) {
    // The base goes first, so that the number set below replaces whatever it left in the
    // attribute.
    TClasseNegocioFilho::ManipularDadoAntesOperacao(RecAtt);
    if (RecAtt.Tipoperacao != toInclusao ||
        RecAtt.NomeCampo.compare(QLatin1String("COD_HISTORICO"), Qt::CaseInsensitive) != 0)
        return;
    // The number goes both to the object and to the attribute being written, so that the object in
    // memory and the stored row agree.
    cod_historico = PegarProximoCodigoEstabelecimento();
    RecAtt.ValorAtual = QVariant(cod_historico);
}

void TEstabelecimentoHistorico::DepoisDeGravar() {
    // Deleting a history row leaves the establishment's current data alone.
    if (FTipoOperacao != toInclusao && FTipoOperacao != toAlteracao)
        return;
    // Without child lists: only the establishment's own row is rewritten.
    TEstabelecimento estabelecimento(FConexaoServidor);
    // The establishment is rewritten within the transaction that is already writing this history
    // row, so it must not begin or commit one of its own.
    estabelecimento.SetFlgControlaTransacao(false);
    estabelecimento.cod_fcontribuinte = cod_fcontribuinte;
    estabelecimento.cod_festabelecimento = cod_festabelecimento;
    // Reads the stored row before copying, so that columns outside ColunasDescritivas, such as
    // cod_clas_estab_ind, keep their values in the update.
    estabelecimento.Ler();
    // No dates are compared: altering an old row also makes its data the current data.
    CopiarPropriedades(*this, estabelecimento, ColunasDescritivas());
    // Must stay false. With true, the update would add a history row, whose own DepoisDeGravar
    // would update the establishment again, without end.
    estabelecimento.cadastrar_historico = false;
    estabelecimento.Alterar();
}

void TEstabelecimentoHistorico::SetarValorAtributo(const QString& NomeAtributo,
                                                   const QVariant& Valor) {
    // Compared in upper case, so the column is recognised however its name is written. Values
    // assigned straight to the members do not pass here and keep their time of day.
    const QString n = NomeAtributo.toUpper();
    if (n == QLatin1String("DTA_VIGENCIA") || n == QLatin1String("DTA_INATIVACAO"))
        TClasseNegocioFilho::SetarValorAtributo(NomeAtributo, SoData(Valor));
    else
        TClasseNegocioFilho::SetarValorAtributo(NomeAtributo, Valor);
}

QString TEstabelecimentoHistorico::RetornarDescCampo(const QString& NomeCampo) {
    static const QHash<QString, QString> kLegendas = {
        {QStringLiteral("COD_FCONTRIBUINTE"), QStringLiteral("Contribuinte")},
        {QStringLiteral("NOM_CONTRIBUINTE"), QStringLiteral("Razão")},
        {QStringLiteral("COD_FESTABELECIMENTO"), QStringLiteral("Estabelecimento")},
        {QStringLiteral("COD_HISTORICO"), QStringLiteral("ID")},
        {QStringLiteral("COD_FUF"), QStringLiteral("UF")},
        {QStringLiteral("NUM_IE_ESTABELECIMENTO"), QStringLiteral("Inscr.Estadual")},
        {QStringLiteral("COD_FMUNICIPIO"), QStringLiteral("Município")},
        {QStringLiteral("NUM_IM_ESTABELECIMENTO"), QStringLiteral("Inscr.Municipal")},
        {QStringLiteral("NUM_SUFRAMA_ESTABELECIMENTO"), QStringLiteral("Suframa")},
        {QStringLiteral("FLG_STATUS_REG"), QStringLiteral("Status")},
        {QStringLiteral("FLG_IND_ESCRI"), QStringLiteral("Ind.Escri.")},
        {QStringLiteral("COD_FSISTEMA"), QStringLiteral("Sistema")},
        {QStringLiteral("END_LOGR_ESTABELECIMENTO"), QStringLiteral("Endereço")},
        {QStringLiteral("END_NUM_ESTABELECIMENTO"), QStringLiteral("Número")},
        {QStringLiteral("END_COMPL_ESTABELECIMENTO"), QStringLiteral("Complemento")},
        {QStringLiteral("END_BAIRRO_ESTABELECIMENTO"), QStringLiteral("Bairro")},
        {QStringLiteral("END_CEP"), QStringLiteral("CEP")},
        {QStringLiteral("END_CONTATO"), QStringLiteral("Contato")},
        {QStringLiteral("END_FONE"), QStringLiteral("Telefone")},
        {QStringLiteral("END_FAX"), QStringLiteral("FAX")},
        {QStringLiteral("FLG_PERFIL"), QStringLiteral("Perfil")},
        {QStringLiteral("FLG_IND_ATIVIDADE"), QStringLiteral("Atividade")},
        {QStringLiteral("NOM_EMAIL"), QStringLiteral("E-mail")},
        {QStringLiteral("NOM_FANTASIA"), QStringLiteral("Nome Fantasia")},
        {QStringLiteral("DTA_VIGENCIA"), QStringLiteral("Data Vigência")},
        {QStringLiteral("DTA_INATIVACAO"), QStringLiteral("Data Inativação")},
        {QStringLiteral("DES_MUNICIPIO"), QStringLiteral("Município")},
    };
    // A column without an entry gives an empty string, which FormatarCampoDataSet takes as "keep
    // the present label".
    return kLegendas.value(NomeCampo.toUpper());
}

void TEstabelecimentoHistorico::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocioFilho::FormatarCampoDataSet(Campo);
    if (Campo == nullptr)
        return;
    static const QStringList kVisiveis = {QStringLiteral("NOM_ESTABELECIMENTO"),
                                          QStringLiteral("COD_FUF"),
                                          QStringLiteral("NUM_IE_ESTABELECIMENTO"),
                                          QStringLiteral("COD_FMUNICIPIO"),
                                          QStringLiteral("NUM_IM_ESTABELECIMENTO"),
                                          QStringLiteral("NUM_SUFRAMA_ESTABELECIMENTO"),
                                          QStringLiteral("END_LOGR_ESTABELECIMENTO"),
                                          QStringLiteral("END_NUM_ESTABELECIMENTO"),
                                          QStringLiteral("END_COMPL_ESTABELECIMENTO"),
                                          QStringLiteral("END_BAIRRO_ESTABELECIMENTO"),
                                          QStringLiteral("END_CEP"),
                                          QStringLiteral("END_CONTATO"),
                                          QStringLiteral("END_FONE"),
                                          QStringLiteral("END_FAX"),
                                          QStringLiteral("NOM_EMAIL"),
                                          QStringLiteral("NOM_FANTASIA"),
                                          QStringLiteral("DTA_VIGENCIA"),
                                          QStringLiteral("DTA_INATIVACAO")};
    const QString n = Campo->FieldName().toUpper();
    // Sets the flag both ways, so a column outside the list is hidden even if the base showed it.
    // That covers the keys, the status and the joined NOM_CONTRIBUINTE and DES_MUNICIPIO.
    Campo->SetVisible(kVisiveis.contains(n));
    const QString legenda = RetornarDescCampo(n);
    // Columns without a caption here, NOM_ESTABELECIMENTO among them, keep the label they already
    // have.
    if (!legenda.isEmpty())
        Campo->SetDisplayLabel(legenda);
}
