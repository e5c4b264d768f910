/*
 * Reads and checks the accounting years of a taxpayer, mostly by composing SQL text around one
 * shared condition that ties the taxpayer to the logged tenant. The lookups differ only in an
 * extra condition handed to a common builder. The readers send their query through a helper that
 * returns the first value of the first row, and turn a missing value into an empty text or 0. The
 * criterion for registering the chart lives in one small table, which supplies its codes, its
 * descriptions and the rows of its picker.
 */
#include "U_ExercicioContabil.h"

#include <QDate>
#include <QHash>
#include <array>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_TiposFiscaisGenerico.h"
#include "U_VorstalException.h"

namespace {

// The enum value, cast to int, picks the row, so the order here must follow
// TTipoCriterioCadastroPlanoContas: tccpcPlanoCompleto is 0 and belongs to "01". SQLListaCadastro
// repeats the codes '01' and '02' as literals, so a new or changed code has to be entered there
// too.
constexpr std::array<TItemTipoFiscal, 2> kCriteriosPlano = {{
    {"tccpcPlanoCompleto", "01", "01 - Obrigatoriedade do plano completo"},
    {"tccpcContasLancamento", "02", "02 - Somente contas de lançamento"},
}};

const QString kDescricaoExercicio =
    QStringLiteral("concat(c.cod_exercicio_contabil, ' - ', c.des_exercicio_contabil)");

// The static lookups have no object to ask for its licence, so the key comes from the login data
// of the global data module. Without that module the key is empty.
QString LicencaExercicio() {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.chave_licenca : QString();
}

// The taxpayer's years within the logged tenant, under the alias c.
QString CondicaoContribuinteExercicio(const QString& Contribuinte) {
    // The tenant filter is appended straight after the taxpayer literal, so it brings its own
    // connecting "and". Callers add further conditions behind it in the same way.
    return QStringLiteral("c.cod_fcontribuinte = ") + TConexaoServidor::Texto(Contribuinte) +
           FiltroLicenca(LicencaExercicio(), QStringLiteral("c"));
}

// Condicao is glued on after the taxpayer condition, so it must be empty or begin with " and ".
// Values inside it must already be quoted or converted to numbers, since nothing is escaped here.
QString SQLComboExercicio(const QString& Condicao, const QString& Contribuinte) {
    return QStringLiteral("select c.cod_exercicio_contabil as chave_combo, ") +
           kDescricaoExercicio +
           QStringLiteral(" as DESC_Combo from tab_exercicio_contabil c where ") +
           CondicaoContribuinteExercicio(Contribuinte) + Condicao +
           QStringLiteral(" order by c.dta_vigencia, c.des_exercicio_contabil");
}

// The first column of the first row of a query, null when there is no row.
QVariant PrimeiroValorExercicio(TConexaoServidor* Conexao, const QString& SQL) {
    // A missing connection is an error, whereas an unopened or empty result and a null column all
    // give the same null value. Callers therefore cannot tell "no such year" from "year with a
    // null column". Only the first row counts, so a query that may return several needs an order
    // by.
    if (Conexao == nullptr)
        throw EVorstalError(QStringLiteral("Conexão com o banco de dados não informada."));
    TClientDataSet ds;
    Conexao->AbrirSQL(SQL, ds);
    if (!ds.Active() || ds.IsEmpty() || ds.FieldCount() == 0)
        return QVariant();
    ds.First();
    return ds.Fields(0)->IsNull() ? QVariant() : ds.Fields(0)->Value();
}

// Coluna enters the SQL unquoted, so it must be a fixed column name and never typed text; the
// callers here pass literals. Year and taxpayer together select the row, and a missing year or a
// null column gives an empty text.
QString ColunaDoAno(const QString& Coluna, const QString& Contribuinte, qint64 Ano,
                    TConexaoServidor* Conexao) {
    const QVariant v = PrimeiroValorExercicio(
        Conexao, QStringLiteral("select c.") + Coluna +
                     QStringLiteral(" from tab_exercicio_contabil c where ") +
                     CondicaoContribuinteExercicio(Contribuinte) +
                     QStringLiteral(" and c.cod_exercicio_contabil = ") + QString::number(Ano));
    return v.isNull() ? QString() : v.toString();
}

}  // namespace

TExercicioContabil::TExercicioContabil(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

TExercicioContabil::~TExercicioContabil() = default;

QString TExercicioContabil::SQLListaCadastro() {
    // The descriptions are taken from kCriteriosPlano and quoted into the case, so the list shows
    // the same wording as the picker. Any other criterion code, null included, shows an empty
    // text. The raw code is selected as well, next to its description.
    return QStringLiteral(
               "select c.COD_FCONTRIBUINTE, c.COD_EXERCICIO_CONTABIL, c.DES_EXERCICIO_CONTABIL, "
               "c.DTA_VIGENCIA, c.MSK_GRUPO_ATIVO, c.MSK_CONTA_CONTABIL, c.MSK_CENTRO_CUSTO, "
               "c.FLG_TIPO_CAD_PLANO, case c.FLG_TIPO_CAD_PLANO when '01' then ") +
           TConexaoServidor::Texto(TipoCriterioCadastroPlanoContasToDescricao(tccpcPlanoCompleto)) +
           QStringLiteral(" when '02' then ") +
           TConexaoServidor::Texto(
               TipoCriterioCadastroPlanoContasToDescricao(tccpcContasLancamento)) +
           QStringLiteral(
               " else '' end as DES_TIPO_CAD_PLANO, c.FLG_TAMANHO_NUMERO_REDUZIDO "
               "from tab_exercicio_contabil c where c.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(cod_fcontribuinte) +
           FiltroLicenca(cnpj_licenca(), QStringLiteral("c")) +
           QStringLiteral(" order by c.DTA_VIGENCIA");
}

void TExercicioContabil::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    if (DataSet == nullptr)
        return;
    // Each column is copied by name to the attribute of the same name. A column the data set lacks
    // is skipped, so that attribute keeps its earlier value; reusing an object for a narrower data
    // set can therefore mix two records.
    for (const char* coluna :
         {"cod_fcontribuinte", "cod_exercicio_contabil", "des_exercicio_contabil", "dta_vigencia",
          "msk_conta_contabil", "msk_centro_custo", "msk_grupo_ativo", "flg_tipo_cad_plano",
          "flg_tamanho_numero_reduzido"}) {
        const QString nome = QString::fromLatin1(coluna);
        if (TField* f = DataSet->FindField(nome))
            SetarValorAtributo(nome, f->Value());
    }
}

// Runs the base checks for every operation, then its own only for inclusion and alteration. The
// first failure throws and ends the sequence, so the order of the tests decides which message
// appears. Texts are trimmed for the test only; the attributes keep their spaces.
void TExercicioContabil::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    if (TipoOperacao() != toInclusao && TipoOperacao() != toAlteracao)
        return;
    if (des_exercicio_contabil.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("Descrição inválida !"));
    if (msk_grupo_ativo.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("Máscara de Grupo do Ativo inválida !"));
    if (msk_conta_contabil.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("Máscara de Conta Contábil inválida !"));
    if (msk_centro_custo.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("Máscara de Centro de Custo inválida !"));
    if (dta_vigencia.Vazia())
        throw EVorstalAlert(QStringLiteral("Data da Vigência inválida !"));
    if (flg_tipo_cad_plano.trimmed().isEmpty())
        throw EVorstalAlert(
            QStringLiteral("Critério para o Cadastro do Plano de Contas inválido !"));
    // Zero is the attribute's initial value, so a length that was never filled in is refused here.
    if (flg_tamanho_numero_reduzido == 0)
        throw EVorstalAlert(QStringLiteral("Tamanho do Número Reduzido da Conta inválido !"));
}

QString TExercicioContabil::RetornarDescCampo(const QString& NomeCampo) {
    static const QHash<QString, QString> descricoes = {
        {QStringLiteral("COD_EXERCICIO_CONTABIL"), QStringLiteral("Código")},
        {QStringLiteral("DES_EXERCICIO_CONTABIL"), QStringLiteral("Descrição")},
        {QStringLiteral("DTA_VIGENCIA"), QStringLiteral("Vigência")},
        {QStringLiteral("MSK_GRUPO_ATIVO"), QStringLiteral("Máscara de Grupo do Ativo")},
        {QStringLiteral("MSK_CONTA_CONTABIL"), QStringLiteral("Máscara de Conta Contábil")},
        {QStringLiteral("MSK_CENTRO_CUSTO"), QStringLiteral("Máscara de Centro de Custo")},
        {QStringLiteral("FLG_TIPO_CAD_PLANO"),
         QStringLiteral("Critério para o Cadastro do Plano de Contas")},
        {QStringLiteral("DES_TIPO_CAD_PLANO"),
         QStringLiteral("Critério para o Cadastro do Plano de Contas")},
        {QStringLiteral("FLG_TAMANHO_NUMERO_REDUZIDO"),
         QStringLiteral("Tamanho do Número Reduzido da Conta")},
    };
    // Keys are in upper case, so the name is raised to match whatever case the query used. An
    // unknown column gives an empty text, which FormatarCampoDataSet takes as the sign to hide it.
    return descricoes.value(NomeCampo.toUpper());
}

void TExercicioContabil::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocio::FormatarCampoDataSet(Campo);
    if (Campo == nullptr)
        return;
    const QString n = Campo->FieldName().toUpper();
    // COD_FCONTRIBUINTE is hidden because it has no caption. FLG_TIPO_CAD_PLANO does have one, the
    // same as DES_TIPO_CAD_PLANO, so it must be excluded by name or the list would show two
    // columns under one title.
    Campo->SetVisible(n != QLatin1String("FLG_TIPO_CAD_PLANO") && !RetornarDescCampo(n).isEmpty());
}

QString TExercicioContabil::SQLComboExercicioContabil(const QString& Valor,
                                                      const QString& Contribuinte) {
    // The search runs over the same expression that is displayed, so typed text can match the year
    // code, the description or the " - " between them.
    return SQLComboExercicio(QStringLiteral(" and ") +
                                 PesquisaTabelaCodigo::CondicaoPesquisa(kDescricaoExercicio, Valor),
                             Contribuinte);
}

QString TExercicioContabil::SQLComboExercicioContabil(const QString& Contribuinte) {
    return SQLComboExercicio(QString(), Contribuinte);
}

QString TExercicioContabil::SQLComboExercicioContabilChave(const QString& Valor,
                                                           const QString& Contribuinte) {
    bool ok = false;
    const qint64 codigo = Valor.trimmed().toLongLong(&ok);
    // " 2024 " is trimmed and becomes the number 2024. Text that does not convert, the empty text
    // included, selects nothing through "1 = 0" instead of dropping the condition, which would
    // return every year of the taxpayer.
    return SQLComboExercicio(
        ok ? QStringLiteral(" and c.cod_exercicio_contabil = ") + QString::number(codigo)
           : QStringLiteral(" and 1 = 0"),
        Contribuinte);
}

QString TExercicioContabil::SQLExercicioPelaVigencia(const QString& Contribuinte) {
    // When no year is in force the inner call returns an empty text, which the key lookup turns
    // into a query without rows. The first query runs at once; the returned SQL is still to be
    // opened by the caller.
    return SQLComboExercicioContabilChave(PegarExercicioPelaVigencia(Contribuinte), Contribuinte);
}

QString TExercicioContabil::PegarExercicioPelaVigencia(const QString& Contribuinte) {
    // Compares the year part of the validity date with the local clock's year. Several years may
    // begin in the same calendar year: with validity dates of 1 January and 1 July, the ordering
    // puts January first and its code is returned.
    const QVariant v = PrimeiroValorExercicio(
        FConexaoServidor,
        QStringLiteral("select c.cod_exercicio_contabil from tab_exercicio_contabil c where ") +
            CondicaoContribuinteExercicio(Contribuinte) +
            QStringLiteral(" and extract(year from c.dta_vigencia) = ") +
            TConexaoServidor::Texto(QString::number(QDate::currentDate().year())) +
            QStringLiteral(" order by c.dta_vigencia"));
    return v.isNull() ? QString() : QString::number(v.toLongLong());
}

// With years 2021 and 2023, Ano 2022 gives 2021 and Ano 2020 gives 0. The max without grouping
// always yields one row, so coalesce is what supplies the 0 when no year qualifies.
qint64 TExercicioContabil::PegarExercicioPeloAno(const QString& Contribuinte, qint64 Ano,
                                                 TConexaoServidor* Conexao) {
    return PrimeiroValorExercicio(
               Conexao, QStringLiteral("select coalesce(max(c.cod_exercicio_contabil), 0) from "
                                       "tab_exercicio_contabil c where ") +
                            CondicaoContribuinteExercicio(Contribuinte) +
                            QStringLiteral(" and c.cod_exercicio_contabil <= ") +
                            QString::number(Ano))
        .toLongLong();
}

// With years 2021 and 2023, Exercicio 2022 gives 2021. Exercicio 2019 matches nothing and gives
// the server's current year, which can be later than the year asked for and need not exist in the
// table, so a result here does not prove that the year is registered.
qint64 TExercicioContabil::PegarUltimoPeriodo(const QString& Contribuinte, qint64 Exercicio,
                                              TConexaoServidor* Conexao) {
    return PrimeiroValorExercicio(
               Conexao,
               QStringLiteral("select coalesce(max(c.cod_exercicio_contabil), extract(year from "
                              "current_date)) as UltimoExercicio from tab_exercicio_contabil c "
                              "where ") +
                   CondicaoContribuinteExercicio(Contribuinte) +
                   QStringLiteral(" and c.cod_exercicio_contabil <= ") + QString::number(Exercicio))
        .toLongLong();
}

QString TExercicioContabil::PegarDescricaoExercicio(const QString& Contribuinte, qint64 Ano,
                                                    TConexaoServidor* Conexao) {
    return ColunaDoAno(QStringLiteral("des_exercicio_contabil"), Contribuinte, Ano, Conexao);
}

QString TExercicioContabil::PegarCriterioPlanoContas(const QString& Contribuinte, qint64 Ano,
                                                     TConexaoServidor* Conexao) {
    return ColunaDoAno(QStringLiteral("flg_tipo_cad_plano"), Contribuinte, Ano, Conexao);
}

bool TExercicioContabil::ItemRelacionadoAoExercicioContabil(const QString& Contribuinte,
                                                            const QString& ExercicioContabil) {
    bool ok = false;
    const qint64 ano = ExercicioContabil.trimmed().toLongLong(&ok);
    // Stops before any query, so a year code that is not a whole number counts as having no
    // related items.
    if (!ok)
        return false;
    // One condition serves both halves of the union, which works only while both tables carry the
    // alias c and have these two columns.
    const QString condicao = QStringLiteral("c.cod_fcontribuinte = ") +
                             TConexaoServidor::Texto(Contribuinte) +
                             QStringLiteral(" and c.cod_exercicio_contabil = ") +
                             TConexaoServidor::Texto(QString::number(ano));
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(
        QStringLiteral("select c.cod_exercicio_contabil from tab_conta_contabil c where ") +
            condicao +
            QStringLiteral(" union all select c.cod_exercicio_contabil from tab_centro_custo c "
                           "where ") +
            condicao,
        ds);
    // Only the presence of a row matters, so union all is enough: repeated years need not be
    // removed, and one account or one cost centre already gives true. A result that did not open
    // counts as false.
    return ds.Active() && !ds.IsEmpty();
}

QString TExercicioContabil::TipoCriterioCadastroPlanoContasToString(
    TTipoCriterioCadastroPlanoContas Tipo) {
    return TiposFiscaisGenerico::Codigo(kCriteriosPlano, static_cast<int>(Tipo));
}

QString TExercicioContabil::TipoCriterioCadastroPlanoContasToDescricao(
    TTipoCriterioCadastroPlanoContas Tipo) {
    return TiposFiscaisGenerico::Descricao(kCriteriosPlano, static_cast<int>(Tipo));
}

void TExercicioContabil::MontarDataSetTipoCriterioCadastroPlanoContas(TClientDataSet* DataSet) {
    TiposFiscaisGenerico::MontarDataSet(kCriteriosPlano, DataSet, 2, 100,
                                        TiposFiscaisGenerico::MensagemDataSetNaoInformado());
}

QString TExercicioContabil::PegarDigitoDaConta(const QString& /*ContaReduzida*/) const {
    return QStringLiteral("0");
}
