/*
 * Keeps the accounts of a taxpayer's yearly chart, whose numbers are stored as digits without
 * separators and get their levels from the year's mask. The Cc helpers cut a number into groups at
 * the mask's widths, and parent, level, short number and next free number are all worked out from
 * those groups. For a file row, DataSetToAtributoFixo derives these values and leaves its readings
 * in FLidoDaLinha, EfetuarPreValidacao reuses them once and completes the attributes, and
 * MontarSQLInclusaoIntegracao writes them out. The SQL builders share conditions and expressions
 * that expect tab_conta_contabil under the alias c.
 */
#include "U_ContaContabil.h"

#include <QHash>
#include <array>
#include <utility>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_ExercicioContabil.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_MaskControl.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_TiposFiscaisGenerico.h"
#include "U_VorstalException.h"

namespace {

// TipoNaturezaContaContabilToString and its description twin index this table with the enum's
// value, so the entries must stay in the order of TTipoNaturezaContaContabil. The position is not
// the code: the sixth entry, at index 5, has code 09.
constexpr std::array<TItemTipoFiscal, 6> kNaturezasConta = {{
    {"tnccContasDeAtivo", "01", "01 - Contas de Ativo"},
    {"tnccContasDePassivo", "02", "02 - Contas de Passivo"},
    {"tnccPatrimonioLiquido", "03", "03 - Patrimônio Líquido"},
    {"tnccContasDeResultado", "04", "04 - Contas de Resultado"},
    {"tnccContasDeCompensacao", "05", "05 - Contas de Compensação"},
    {"tnccOutras", "09", "09 - Outras"},
}};

// The nature used when there is no parent to inherit from, and also when the parent is found but
// its own nature is blank.
const QString kNaturezaSemPai = QStringLiteral("01");
const QString kGrupoCheio = QStringLiteral("O grupo da conta não comporta uma nova conta.");

// Masked number, description, reduced number and code joined by " - " (concat: a missing part
// leaves the others).
const QString kDescricaoConta = QStringLiteral(
    "concat(FNC_CONTA_FORMATADA_POR_TIPO(c.des_num_conta_contabil, c.cod_exercicio_contabil, "
    "c.cod_fcontribuinte, 'tmContaContabil'), ' - ', c.des_conta_contabil, ' - ', "
    "c.des_num_reduzido, ' - ', c.cod_conta_contabil)");
// The database function needs the year and the taxpayer beside the number, because the mask
// belongs to the taxpayer's year. A query that uses this expression must have the account table
// under the alias c.
const QString kNumeroMascarado = QStringLiteral(
    "FNC_CONTA_FORMATADA_POR_TIPO(c.des_num_conta_contabil, c.cod_exercicio_contabil, "
    "c.cod_fcontribuinte, 'tmContaContabil')");
// Same mask applied to the short number, the one PegarContaRel leaves without its trailing zero
// groups.
const QString kNumeroRelMascarado = QStringLiteral(
    "FNC_CONTA_FORMATADA_POR_TIPO(c.des_num_conta_contabil_rel, c.cod_exercicio_contabil, "
    "c.cod_fcontribuinte, 'tmContaContabil')");
// Built from kNumeroMascarado when the program starts, so it must stay below it: constants of one
// source are initialised in the order they are written.
const QString kDescricaoReduzida =
    QStringLiteral("concat(") + kNumeroMascarado + QStringLiteral(", ' - ', c.des_num_reduzido)");

// Empty when the data module does not exist, so the SQL builders can run without a login.
QString LicencaDoLogin() {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.chave_licenca : QString();
}

// The logged taxpayer wins over the one given; Padrao counts only when there is no data module or
// the login names no taxpayer.
QString ContribuinteDoLogin(const QString& Padrao) {
    return DM_Dados != nullptr && !DM_Dados->DadosLogin.cod_contribuinte.isEmpty()
               ? DM_Dados->DadosLogin.cod_contribuinte
               : Padrao;
}

// Starts without "and", so it can open a where clause or follow an explicit "and". The licence
// filter is glued on directly and has to bring its own connector.
QString CondicaoContribuinte(const QString& Contribuinte) {
    return QStringLiteral("(c.cod_fcontribuinte = ") + TConexaoServidor::Texto(Contribuinte) +
           QStringLiteral(")") + FiltroLicenca(LicencaDoLogin(), QStringLiteral("c"));
}

// Starts with " and", so it must follow another condition, as it does in CondicaoAno.
QString CondicaoExercicio(qint64 Exercicio) {
    return QStringLiteral(" and (c.cod_exercicio_contabil = ") + QString::number(Exercicio) +
           QStringLiteral(")");
}

// The taxpayer's accounts of one year within the logged tenant, under the alias c.
QString CondicaoAno(const QString& Contribuinte, qint64 Exercicio) {
    return CondicaoContribuinte(Contribuinte) + CondicaoExercicio(Exercicio);
}

// The lookup row of the taxpayer's account of that code (a code that is not a number finds no
// row), under the extra condition given.
QString SQLContaPorCodigo(const QString& Valor, const QString& Contribuinte,
                          const QString& Condicao) {
    // The typed text itself never reaches the SQL, only the number read from it: " 15 " gives 15,
    // while "15a" or an empty text gives (1 = 0), which keeps the statement valid and returns
    // nothing.
    bool ok = false;
    const qint64 codigo = Valor.trimmed().toLongLong(&ok);
    const QString condicaoCodigo = ok ? QStringLiteral("(c.cod_conta_contabil = ") +
                                            QString::number(codigo) + QStringLiteral(")")
                                      : QStringLiteral("(1 = 0)");
    return QStringLiteral("select c.cod_conta_contabil as chave_combo, ") + kDescricaoConta +
           QStringLiteral(" as DESC_Combo from tab_conta_contabil c where ") + condicaoCodigo +
           QStringLiteral(" and ") + CondicaoContribuinte(Contribuinte) + Condicao +
           QStringLiteral(" order by c.des_num_conta_contabil");
}

// The first column of the first row of a query; empty when there is no row or it is null.
QString CcPrimeiroValor(TConexaoServidor* Conexao, const QString& SQL) {
    if (Conexao == nullptr)
        throw EVorstalError(QStringLiteral("Conexão com o banco de dados não informada."));
    TClientDataSet ds;
    Conexao->AbrirSQL(SQL, ds);
    // An empty string stands for "not found" in the callers, so a dataset that did not open reads
    // the same as one without rows.
    if (!ds.Active() || ds.IsEmpty() || ds.FieldCount() == 0)
        return QString();
    ds.First();
    // A max() over no rows still returns one row holding null; turning it into an empty string
    // lets the next-number methods treat it as "no account yet".
    return ds.Fields(0)->IsNull() ? QString() : ds.Fields(0)->AsString();
}

// The widths of the groups of a mask's main part.
QList<int> CcLarguras(const QString& Mascara) {
    QList<int> larguras;
    for (const QString& g :
         TMaskControl::PegarMascaraPrincipal(Mascara).split(QLatin1Char('.'), Qt::SkipEmptyParts))
        larguras << int(g.size());
    return larguras;
}

int CcTotalDigitos(const QList<int>& Larguras) {
    int total = 0;
    for (int l : Larguras)
        total += l;
    return total;
}

// Compares with the characters 0 to 9 instead of using QChar::isDigit, which also accepts the
// digits of other scripts.
QString CcSomenteDigitos(const QString& Texto) {
    QString d;
    for (QChar ch : Texto)
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            d += ch;
    return d;
}

// The groups of a number at the mask's widths, each zero-completed: a number written with
// separators is padded per group on the left (1.1.2.5 gives 1, 1, 02, 005); a number of digits
// alone is cut at the widths and completed on the right (11 gives 1, 1, 00, 000). Without a
// mask the digits are one group.
QStringList CcGrupos(const QString& Conta, const QString& Mascara) {
    const QList<int> larguras = CcLarguras(Mascara);
    QStringList grupos;
    if (larguras.isEmpty()) {
        grupos << CcSomenteDigitos(Conta);
        return grupos;
    }
    if (Conta.contains(QLatin1Char('.'))) {
        const QStringList pecas = Conta.split(QLatin1Char('.'));
        for (qsizetype i = 0; i < larguras.size(); ++i) {
            // Pieces missing at the end become zero groups and pieces beyond the mask are dropped,
            // so the result has exactly as many groups as the mask.
            const QString p = i < pecas.size() ? CcSomenteDigitos(pecas.at(i)) : QString();
            // The last argument also cuts a piece that is too long, keeping its leftmost digits:
            // 1234 at width 3 gives 123.
            grupos << p.rightJustified(larguras.at(i), QLatin1Char('0'), true);
        }
        return grupos;
    }
    const QString digitos = CcSomenteDigitos(Conta);
    int pos = 0;
    for (int l : larguras) {
        // Past the end of the digits mid returns an empty text, which the padding turns into a
        // full group of zeros. Digits beyond the mask's total width are ignored.
        grupos << digitos.mid(pos, l).leftJustified(l, QLatin1Char('0'));
        pos += l;
    }
    return grupos;
}

// The 1-based position of the last group above zero; 1 when every group is zero.
int CcNivel(const QStringList& Grupos) {
    // Looks from the right and stops before the first group, so the result is at least 1, even for
    // an empty list. A zero group in the middle does not lower the level: 1, 0, 02, 000 is level
    // 3.
    for (qsizetype i = Grupos.size() - 1; i > 0; --i)
        if (Grupos.at(i).toLongLong() != 0)
            return int(i) + 1;
    return 1;
}

QString CcZeros(qsizetype n) {
    return QString(n, QLatin1Char('0'));
}

// Group value plus one at the group's width; a full group cannot take another account.
QString CcIncrementar(const QString& Grupo, int Largura) {
    // The new value is measured before padding: 09 at width 2 gives 10, while 99 gives 100, three
    // digits, and raises the alert. Without that test the number would grow by a digit and shift
    // the groups after it.
    const QString novo = QString::number(Grupo.toLongLong() + 1);
    if (novo.size() > Largura)
        throw EVorstalAlert(kGrupoCheio);
    return novo.rightJustified(Largura, QLatin1Char('0'));
}

}  // namespace

TContaContabil::TContaContabil(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {
    SetCamposControladosPorMascara(QStringLiteral("DES_NUM_CONTA_CONTABIL;"));
    // Appended to the list already there, so the fields set before this constructor's body are
    // kept.
    SetCamposSetNULL(CamposSetNULL() + QStringLiteral("COD_CONTA_REF;"));
}

// ---------------------------------------------------------------------------------------------
// Checking, copying and importing a row

void TContaContabil::EfetuarPreValidacao() {
    // Checks the typed fields first, then derives mask, parent, short number and grade, and last
    // applies the checks that need those values. The order matters: parent and short number need
    // the mask, and the grade is asked for with the account code, which a file row may receive
    // only here. Outside inclusion and alteration just the base checks run.
    TClasseNegocio::EfetuarPreValidacao();
    if (TipoOperacao() != toInclusao && TipoOperacao() != toAlteracao)
        return;
    if (des_conta_contabil.trimmed().isEmpty())
        throw EVorstalAlert(
            QStringLiteral("A Descrição da Conta Contábil é de preenchimento obrigatório !"));
    // In integration mode a missing year does not stop the row here.
    if (cod_exercicio_contabil == 0 && !FlgIntegracao())
        throw EVorstalAlert(
            QStringLiteral("O Exercício Contábil é de preenchimento obrigatório !"));
    if (des_num_reduzido.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("O número reduzido é de preenchimento obrigatório !"));
    if (des_num_conta_contabil.isEmpty())
        throw EVorstalAlert(QStringLiteral("A Conta Contábil é de preenchimento obrigatório !"));
    // A file row's year and parent were read when the row was copied in, unless its year or
    // taxpayer changed since: the copy's reading serves once.
    const TLidoDaLinha lido = std::exchange(FLidoDaLinha, TLidoDaLinha());
    // The kept mask is valid only for the taxpayer and year it was read for, so both are compared
    // with the present attributes.
    const bool mesmoAno = FlgIntegracao() && lido.Valido &&
                          lido.Contribuinte == cod_fcontribuinte &&
                          lido.Exercicio == cod_exercicio_contabil;
    mascara = mesmoAno ? lido.Mascara
                       : TMaskControl::LerMascaraDoExercicio(
                             cod_fcontribuinte, cod_exercicio_contabil, FConexaoServidor);
    if (FlgIntegracao()) {
        tamanhoconta = mascara.size();
        // A code brought by the row is kept; a new one is drawn only for zero, so a number of the
        // sequence is not spent on each row.
        if (cod_conta_contabil == 0)
            cod_conta_contabil = PegarProximoSequencial();
        if (tamanhoconta > 0)
            des_num_conta_contabil = des_num_conta_contabil.left(int(tamanhoconta));
        // The kept parent needs the same account number as well as the same year, since the cut
        // above or a later assignment may have changed the number. A kept parent of 0 is reused
        // too: it means the lookup was made and found none.
        cod_conta_contabil_pai = mesmoAno && lido.Conta == des_num_conta_contabil
                                     ? lido.Pai
                                     : PegarContaPai(cod_fcontribuinte, des_num_conta_contabil,
                                                     cod_exercicio_contabil, mascara);
        des_num_conta_contabil_rel = PegarContaRel(des_num_conta_contabil, mascara);
    } else {
        des_num_conta_contabil_rel = PegarContaRel(des_num_conta_contabil, mascara);
        // A first-level account fails ContaEFilha and gets 0 without a query. A child whose parent
        // is not registered gets 0 as well; whether that is accepted depends on the criterion read
        // below.
        cod_conta_contabil_pai =
            ContaEFilha(des_num_conta_contabil, mascara) &&
                    ContaPaiExiste(des_num_conta_contabil, mascara, cod_fcontribuinte,
                                   cod_exercicio_contabil, FConexaoServidor)
                ? PegarContaPai(cod_fcontribuinte, des_num_conta_contabil, cod_exercicio_contabil,
                                mascara)
                : 0;
    }
    // The missing parent is an error only under the full-plan criterion. The tests below go from
    // cheap to costly, so ContaPaiExiste queries the database only for a child account whose
    // parent is still in doubt.
    const QString criterio = TExercicioContabil::PegarCriterioPlanoContas(
        cod_fcontribuinte, cod_exercicio_contabil, FConexaoServidor);
    // A file row whose parent was found has it: only a row without one is looked up again.
    if (criterio ==
            TExercicioContabil::TipoCriterioCadastroPlanoContasToString(tccpcPlanoCompleto) &&
        ContaEFilha(des_num_conta_contabil, mascara) &&
        !(FlgIntegracao() && cod_conta_contabil_pai != 0) &&
        !ContaPaiExiste(des_num_conta_contabil, mascara, cod_fcontribuinte, cod_exercicio_contabil,
                        FConexaoServidor))
        throw EVorstalAlert(QStringLiteral("Conta Pai não cadastrada para a conta digitada !"));
    if (cod_nat_cc.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("Código de Natureza da Conta Contábil inválido !"));
    // Without a mask there are no groups to count, and the grade is 0.
    cod_grau = mascara.trimmed().isEmpty()
                   ? 0
                   : TMaskControl::PegarGrauConta(
                         des_num_conta_contabil, mascara, ContribuinteDoLogin(cod_fcontribuinte),
                         cod_exercicio_contabil, cod_conta_contabil, FConexaoServidor);
}

// Copies the row and rebuilds what depends on the mask instead of trusting the row for it: the
// padded reduced number, the parent, the short number and the grade. Taxpayer and year are
// assigned before the mask is read, because they are what it is looked up by.
void TContaContabil::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    if (DataSet == nullptr)
        return;
    // The columns read through this helper must be in the dataset, since the result is used at
    // once. COD_NAT_CC, which may be missing, goes through FindField instead.
    const auto campo = [DataSet](const char* nome) {
        return DataSet->FieldByName(QString::fromLatin1(nome));
    };
    cod_conta_contabil = campo("COD_CONTA_CONTABIL")->AsLargeInt();
    cod_fcontribuinte = campo("COD_FCONTRIBUINTE")->AsString();
    cod_exercicio_contabil = campo("COD_EXERCICIO_CONTABIL")->AsLargeInt();
    mascara = TMaskControl::LerMascaraDoExercicio(cod_fcontribuinte, cod_exercicio_contabil,
                                                  FConexaoServidor);
    tamanhoconta = mascara.size();
    des_conta_contabil = campo("DES_CONTA_CONTABIL")->AsString();
    QString numero = campo("DES_NUM_CONTA_CONTABIL")->AsString();
    if (tamanhoconta > 0)
        numero = numero.left(int(tamanhoconta));
    des_num_conta_contabil = numero.remove(QLatin1Char('.'));
    des_num_reduzido = FormatarNumeroReduzido(campo("DES_NUM_REDUZIDO")->AsString(), mascara);
    // The parent's nature comes with it, for a file row that carries none.
    QString naturezaPai;
    // One query brings both the parent's code and its nature, which saves a second lookup per
    // imported row.
    cod_conta_contabil_pai = LerContaPai(cod_fcontribuinte, des_num_conta_contabil,
                                         cod_exercicio_contabil, mascara, &naturezaPai);
    // Left for the next EfetuarPreValidacao, which can then skip reading the mask and the parent
    // again. The number kept is the cut one without separators, the form the attribute has when
    // the two are compared.
    if (FlgIntegracao())
        FLidoDaLinha = {true,    cod_fcontribuinte,      cod_exercicio_contabil,
                        mascara, des_num_conta_contabil, cod_conta_contabil_pai};
    cod_conta_ref = campo("COD_CONTA_REF")->AsLargeInt();
    // A file row carries no nature: it inherits its parent's.
    const TField* natureza = DataSet->FindField(QStringLiteral("COD_NAT_CC"));
    // A column that is present is taken as it is, even blank, and EfetuarPreValidacao then refuses
    // the blank. Without the column the parent's nature is used, or 01 when the parent has none.
    // With no parent code PegarNaturezaDoPai decides; for a first-level number it looks for that
    // same number, so an account already registered gives its own nature.
    if (natureza != nullptr)
        cod_nat_cc = natureza->AsString();
    else if (cod_conta_contabil_pai != 0)
        cod_nat_cc = naturezaPai.trimmed().isEmpty() ? kNaturezaSemPai : naturezaPai;
    else
        cod_nat_cc = PegarNaturezaDoPai(des_num_conta_contabil, mascara, cod_fcontribuinte, 0,
                                        cod_exercicio_contabil, FConexaoServidor);
    des_num_conta_contabil_rel =
        PegarContaRel(des_num_conta_contabil, mascara).remove(QLatin1Char('.'));
    cod_grau = mascara.trimmed().isEmpty()
                   ? 0
                   : TMaskControl::PegarGrauConta(des_num_conta_contabil, mascara,
                                                  cod_fcontribuinte, cod_exercicio_contabil,
                                                  cod_conta_contabil, FConexaoServidor);
}

// Writes the attributes, not the dataset, so they must be complete by then: in integration mode
// EfetuarPreValidacao fills a zero code, the parent, the short number and the grade. An account
// without a parent is written with parent 0, the value ObterProximaConta later filters on.
// COD_CONTA_REF goes in as null whatever the attribute holds.
QString TContaContabil::MontarSQLInclusaoIntegracao(TClientDataSet* /*DataSet*/) {
    // The object's own licence comes first; the login's is used only when it is empty.
    const QString licenca = cnpj_licenca().isEmpty() ? LicencaDoLogin() : cnpj_licenca();
    const QString v = QStringLiteral(", ");
    return QStringLiteral(
               "INSERT INTO TAB_CONTA_CONTABIL (COD_FCONTRIBUINTE, COD_CONTA_CONTABIL, "
               "COD_EXERCICIO_CONTABIL, DES_CONTA_CONTABIL, DES_NUM_CONTA_CONTABIL, "
               "DES_NUM_REDUZIDO, COD_CONTA_CONTABIL_PAI, COD_CONTA_REF, "
               "DES_NUM_CONTA_CONTABIL_REL, COD_GRAU, COD_FSISTEMA, COD_NAT_CC, CNPJ_LICENCA) "
               "VALUES (") +
           TConexaoServidor::Texto(cod_fcontribuinte) + v + QString::number(cod_conta_contabil) +
           v + QString::number(cod_exercicio_contabil) + v +
           TConexaoServidor::Texto(des_conta_contabil) + v +
           TConexaoServidor::Texto(des_num_conta_contabil) + v +
           TConexaoServidor::Texto(des_num_reduzido) + v + QString::number(cod_conta_contabil_pai) +
           QStringLiteral(", null, ") + TConexaoServidor::Texto(des_num_conta_contabil_rel) + v +
           QString::number(cod_grau) + QStringLiteral(", 'LEDRAVON01', ") +
           TConexaoServidor::Texto(cod_nat_cc) + v + TConexaoServidor::Texto(licenca) +
           QStringLiteral(")");
}

// ---------------------------------------------------------------------------------------------
// The register's list

namespace {

// Built from kNaturezasConta, so a nature added there shows up in both lists. A code outside the
// table gets an empty description instead of null.
QString CasoNatureza() {
    QString s = QStringLiteral("case c.cod_nat_cc");
    for (const TItemTipoFiscal& n : kNaturezasConta)
        s += QStringLiteral(" when ") + TConexaoServidor::Texto(QString::fromUtf8(n.Codigo)) +
             QStringLiteral(" then ") + TConexaoServidor::Texto(QString::fromUtf8(n.Descricao));
    return s + QStringLiteral(" else '' end as DES_NAT_CC");
}

// Left joins keep an account whose year or referential account has no row. The text ends in
// "where", so a condition must follow it.
const QString kJuncoesLista = QStringLiteral(
    " from tab_conta_contabil c left join TAB_EXERCICIO_CONTABIL e on (c.COD_FCONTRIBUINTE = "
    "E.COD_FCONTRIBUINTE) and (c.COD_EXERCICIO_CONTABIL = E.COD_EXERCICIO_CONTABIL) left join "
    "TAB_CONTA_REF r on (c.COD_CONTA_REF = r.COD_CONTA_REF) where ");

}  // namespace

// Lists the accounts of all years. The sort is by position: column 1 is the masked number and
// column 3 the grade, which is text here because of its cast. Moving a column in the select
// changes the sort.
QString TContaContabil::SQLListaCadastro() {
    return QStringLiteral("select cast(") + kNumeroMascarado +
           QStringLiteral(
               " as varchar(30)) as des_num_conta_contabil, c.des_num_reduzido, "
               "cast(c.cod_grau as varchar(4)) as cod_grau, c.des_conta_contabil, "
               "r.des_num_conta_ref, c.cod_conta_contabil, cast(") +
           kNumeroRelMascarado +
           QStringLiteral(
               " as varchar(30)) as des_num_conta_contabil_rel, c.cod_exercicio_contabil, "
               "c.cod_conta_contabil_pai, c.cod_conta_ref, c.cod_fsistema, c.cod_nat_cc, ") +
           CasoNatureza() + QStringLiteral(", e.des_exercicio_contabil") + kJuncoesLista +
           CondicaoContribuinte(ContribuinteDoLogin(cod_fcontribuinte)) +
           QStringLiteral(" order by 1, 3");
}

// One year only, with a different column order from SQLListaCadastro: here position 3 of the sort
// is the masked short number, not the grade.
QString TContaContabil::SQLListaCadastro2(qint64 Periodo) {
    return QStringLiteral("select cast(") + kNumeroMascarado +
           QStringLiteral(
               " as varchar(30)) as des_num_conta_contabil, e.des_exercicio_contabil, cast(") +
           kNumeroRelMascarado +
           QStringLiteral(
               " as varchar(30)) as des_num_conta_contabil_rel, c.des_num_reduzido, "
               "c.cod_exercicio_contabil, c.des_conta_contabil, c.cod_conta_contabil_pai, "
               "c.cod_conta_ref, c.cod_conta_contabil, c.cod_grau, c.cod_fsistema, "
               "c.cod_nat_cc, ") +
           CasoNatureza() + QStringLiteral(", r.des_num_conta_ref") + kJuncoesLista +
           CondicaoAno(ContribuinteDoLogin(cod_fcontribuinte), Periodo) +
           QStringLiteral(" order by 1, 3");
}

// Wraps a complete select, which must return a column named cod_exercicio_contabil. It keeps the
// rows of the highest year code, up to Ano, that has accounts for the taxpayer: with accounts in
// 1, 2 and 5, Ano 4 gives year 2. When there is no such year max() is null and no row passes.
QString TContaContabil::SQLFiltroUltimoAno(const QString& SQL, qint64 Ano,
                                           const QString& Contribuinte) {
    return QStringLiteral("select BOM.* from (") + SQL +
           QStringLiteral(
               ") BOM where BOM.cod_exercicio_contabil = (select max(c.cod_exercicio_contabil) "
               "as UltimoAno from tab_conta_contabil c where c.cod_exercicio_contabil <= ") +
           QString::number(Ano) + QStringLiteral(" and ") + CondicaoContribuinte(Contribuinte) +
           QStringLiteral(")");
}

// Besides giving captions, this list decides visibility: FormatarCampoDataSet hides a column whose
// caption is empty. The name is uppercased before the search, so the keys must be written in
// capitals.
QString TContaContabil::RetornarDescCampo(const QString& NomeCampo) {
    static const QHash<QString, QString> descricoes = {
        {QStringLiteral("COD_CONTA_CONTABIL"), QStringLiteral("Código")},
        {QStringLiteral("DES_CONTA_CONTABIL"), QStringLiteral("Descrição")},
        {QStringLiteral("DES_NUM_CONTA_CONTABIL"), QStringLiteral("Conta Contábil")},
        {QStringLiteral("DES_NUM_REDUZIDO"), QStringLiteral("Reduzido")},
        {QStringLiteral("DES_EXERCICIO_CONTABIL"), QStringLiteral("Exercício Contábil")},
        {QStringLiteral("DES_NUM_CONTA_REF"), QStringLiteral("Conta Referencial")},
        {QStringLiteral("DES_NAT_CC"), QStringLiteral("Código de Natureza da Conta Contábil")},
        {QStringLiteral("COD_GRAU"), QStringLiteral("Grau")},
    };
    return descricoes.value(NomeCampo.toUpper());
}

void TContaContabil::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocio::FormatarCampoDataSet(Campo);
    if (Campo != nullptr)
        Campo->SetVisible(!RetornarDescCampo(Campo->FieldName()).isEmpty());
}

// Loads into this object the highest account number that starts with the digits given: "1.1"
// searches for 11%, and a text without digits searches the whole year. Year and taxpayer are
// required because both enter the condition and the same number can exist in several years.
void TContaContabil::LerUltimoRegistroMascara(const QString& MascaraParcial) {
    if (cod_exercicio_contabil <= 0)
        throw EVorstalException(QStringLiteral(
            "Para esta operação o atributo <cod_exercicio_contabil> é Obrigatório."));
    if (cod_fcontribuinte.trimmed().isEmpty())
        throw EVorstalException(
            QStringLiteral("Para esta operação o atributo <cod_fcontribuinte> é Obrigatório."));
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(
        QStringLiteral("select c.* from tab_conta_contabil c where (c.des_num_conta_contabil "
                       "like ") +
            TConexaoServidor::Texto(CcSomenteDigitos(MascaraParcial) + QStringLiteral("%")) +
            QStringLiteral(") and ") + CondicaoAno(cod_fcontribuinte, cod_exercicio_contabil) +
            QStringLiteral(" order by c.des_num_conta_contabil desc limit 1"),
        ds);
    // When nothing matches, the attributes keep their earlier values; the base class's step runs
    // in both cases.
    if (ds.Active() && !ds.IsEmpty()) {
        ds.First();
        DataSetToAtributo(&ds);
    }
    TClasseNegocio::LerUltimoRegistroMascara(MascaraParcial);
}

// ---------------------------------------------------------------------------------------------
// Lookups

QString TContaContabil::SQLComboContaContabil(const QString& Valor, const QString& Contribuinte) {
    // No year in the condition, so a number registered in several years comes back once for each.
    // The overload with Exercicio limits it to one year.
    return QStringLiteral("select c.cod_conta_contabil as chave_combo, ") + kDescricaoConta +
           QStringLiteral(
               " as DESC_Combo from tab_conta_contabil c left join tab_exercicio_contabil e on "
               "(c.cod_fcontribuinte = e.cod_fcontribuinte) and (c.cod_exercicio_contabil = "
               "e.cod_exercicio_contabil) where ") +
           PesquisaTabelaCodigo::CondicaoPesquisa(kDescricaoConta, Valor) +
           QStringLiteral(" and ") + CondicaoContribuinte(Contribuinte) +
           QStringLiteral(" order by c.des_num_conta_contabil");
}

QString TContaContabil::SQLComboContaContabil(const QString& Valor, const QString& Contribuinte,
                                              qint64 Exercicio) {
    return QStringLiteral("select c.cod_conta_contabil as chave_combo, ") + kDescricaoConta +
           QStringLiteral(" as DESC_Combo from tab_conta_contabil c where ") +
           PesquisaTabelaCodigo::CondicaoPesquisa(kDescricaoConta, Valor) +
           QStringLiteral(" and ") + CondicaoAno(Contribuinte, Exercicio) +
           QStringLiteral(" order by c.des_num_conta_contabil");
}

QString TContaContabil::SQLComboContaContabilChave(const QString& Valor,
                                                   const QString& Contribuinte, qint64 Exercicio) {
    return SQLContaPorCodigo(Valor, Contribuinte, CondicaoExercicio(Exercicio));
}

QString TContaContabil::SQLComboContaContabilChave(const QString& Valor,
                                                   const QString& Contribuinte) {
    return SQLContaPorCodigo(Valor, Contribuinte, QString());
}

QString TContaContabil::SQLComboContaReduzida(const QString& Contribuinte, qint64 Exercicio) {
    return SQLComboContaReduzida(QStringLiteral("%"), Contribuinte, Exercicio);
}

// The key returned is the masked short number, not the account code the other combos return, so a
// value chosen here does not fit SQLComboContaContabilChave.
QString TContaContabil::SQLComboContaReduzida(const QString& Valor, const QString& Contribuinte,
                                              qint64 Exercicio) {
    return QStringLiteral("select ") + kNumeroRelMascarado + QStringLiteral(" as chave_combo, ") +
           kDescricaoReduzida + QStringLiteral(" as DESC_Combo from tab_conta_contabil c where ") +
           PesquisaTabelaCodigo::CondicaoPesquisa(kDescricaoReduzida, Valor) +
           QStringLiteral(" and ") + CondicaoAno(Contribuinte, Exercicio) +
           QStringLiteral(" order by c.des_num_conta_contabil, c.des_num_reduzido");
}

void TContaContabil::MontarDataSetTipoNaturezaContaContabil(TClientDataSet* DataSet) {
    TiposFiscaisGenerico::MontarDataSet(kNaturezasConta, DataSet, 2, 100,
                                        TiposFiscaisGenerico::MensagemDataSetNaoInformado());
}

// The enum value is the position in the table, so index 2 gives 03. A value outside the six
// entries makes at() throw instead of reading past the end.
QString TContaContabil::TipoNaturezaContaContabilToString(TTipoNaturezaContaContabil Tipo) {
    return QString::fromUtf8(kNaturezasConta.at(std::size_t(Tipo)).Codigo);
}

QString TContaContabil::TipoNaturezaContaContabilToDescricao(TTipoNaturezaContaContabil Tipo) {
    return QString::fromUtf8(kNaturezasConta.at(std::size_t(Tipo)).Descricao);
}

// ---------------------------------------------------------------------------------------------
// Checks on the year's accounts

bool TContaContabil::NumeroReduzidoJaExiste(const QString& Contribuinte,
                                            const QString& NumeroReduzido, qint64 Exercicio,
                                            TTipoOperacao Operacao) {
    // The comparison is by exact text, so 5 does not find 005: the number must come padded as
    // FormatarNumeroReduzido leaves it.
    QString sql = QStringLiteral("select c.des_num_reduzido from tab_conta_contabil c where ") +
                  CondicaoAno(Contribuinte, Exercicio) +
                  QStringLiteral(" and (c.des_num_reduzido = ") +
                  TConexaoServidor::Texto(NumeroReduzido) + QStringLiteral(")");
    // While altering, the account's own row would match its unchanged number, so it is left out
    // through cod_conta_contabil, which must hold the code being edited. On inclusion a match on
    // any account of the year counts.
    if (Operacao == toAlteracao)
        sql += QStringLiteral(" and (c.cod_conta_contabil <> ") +
               QString::number(cod_conta_contabil) + QStringLiteral(")");
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(sql + QStringLiteral(" limit 1"), ds);
    return ds.Active() && !ds.IsEmpty();
}

bool TContaContabil::ContaPaiExiste(const QString& ContaContabil, const QString& Mascara,
                                    const QString& Contribuinte, qint64 Exercicio,
                                    TConexaoServidor* Conexao) {
    QString conta;
    return ContaPaiExiste(ContaContabil, Mascara, Contribuinte, Exercicio, Conexao, conta);
}

bool TContaContabil::ContaPaiExiste(const QString& ContaContabil, const QString& Mascara,
                                    const QString& Contribuinte, qint64 Exercicio,
                                    TConexaoServidor* Conexao, QString& Conta) {
    QStringList grupos = CcGrupos(ContaContabil, Mascara);
    const int nivel = CcNivel(grupos);
    // At level 1 the second group is already zero, so the number searched for is the account's
    // own. Callers that must not take an account for its own parent test ContaEFilha first or use
    // LerContaPai.
    const qsizetype zerar = nivel == 1 ? 1 : nivel - 1;
    // A mask with a single group, or no mask, has no second group to clear.
    if (zerar < grupos.size())
        grupos[zerar] = CcZeros(grupos.at(zerar).size());
    const QString pai = grupos.join(QString());
    // Filled before the query, so when the result is false Conta still tells the caller which
    // parent number was expected, with separators.
    Conta = grupos.join(QLatin1Char('.'));
    const QString achada =
        CcPrimeiroValor(Conexao, QStringLiteral("select c.des_num_conta_contabil as ContaPai from "
                                                "tab_conta_contabil c where ") +
                                     CondicaoAno(Contribuinte, Exercicio) +
                                     QStringLiteral(" and (c.des_num_conta_contabil = ") +
                                     TConexaoServidor::Texto(pai) + QStringLiteral(")"));
    if (achada.trimmed().isEmpty())
        return false;
    Conta = CcGrupos(achada, Mascara).join(QLatin1Char('.'));
    return true;
}

bool TContaContabil::ContaJaCadastrada(const QString& Contribuinte, const QString& Conta,
                                       qint64 Exercicio, TConexaoServidor* Conexao) {
    return !CcPrimeiroValor(Conexao,
                            QStringLiteral("select c.cod_conta_contabil from tab_conta_contabil "
                                           "c where ") +
                                CondicaoAno(Contribuinte, Exercicio) +
                                QStringLiteral(" and (c.des_num_conta_contabil = ") +
                                TConexaoServidor::Texto(QString(Conta).remove(QLatin1Char('.'))) +
                                QStringLiteral(") limit 1"))
                .isEmpty();
}

// Relies on the stored parent code, not on the numbers. Code 0 is what accounts without a parent
// carry, so passing it asks whether such accounts exist.
bool TContaContabil::ContaTemFilho(const QString& Contribuinte, qint64 Exercicio,
                                   qint64 CodContaContabil, TConexaoServidor* Conexao) {
    return !CcPrimeiroValor(Conexao,
                            QStringLiteral("select c.cod_conta_contabil from tab_conta_contabil "
                                           "c where ") +
                                CondicaoAno(Contribuinte, Exercicio) +
                                QStringLiteral(" and (c.cod_conta_contabil_pai = ") +
                                QString::number(CodContaContabil) + QStringLiteral(") limit 1"))
                .isEmpty();
}

// ---------------------------------------------------------------------------------------------
// Parent, previous number and nature

qint64 TContaContabil::PegarContaPai(const QString& Contribuinte, const QString& ContaContabil,
                                     qint64 Exercicio, const QString& Mascara) {
    return LerContaPai(Contribuinte, ContaContabil, Exercicio, Mascara, nullptr);
}

qint64 TContaContabil::LerContaPai(const QString& Contribuinte, const QString& ContaContabil,
                                   qint64 Exercicio, const QString& Mascara, QString* Natureza) {
    // Without taxpayer, number, year or mask no parent can be worked out, and 0 is returned
    // without a query.
    if (Contribuinte.isEmpty() || ContaContabil.trimmed().isEmpty() || Exercicio == 0 ||
        TMaskControl::PegarMascaraPrincipal(Mascara).isEmpty())
        return 0;
    const QStringList grupos = CcGrupos(ContaContabil, Mascara);
    const int nivel = CcNivel(grupos);
    QStringList pai = grupos;
    // Clears from the last nonzero group to the end: 1, 1, 02, 000 is level 3, so clearing starts
    // at index 2 and gives 1100000. For level 1 it starts at index 1 and the number stays the
    // same, which the comparison after the query catches.
    for (qsizetype i = nivel == 1 ? 1 : nivel - 1; i < pai.size(); ++i)
        pai[i] = CcZeros(pai.at(i).size());
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(
        QStringLiteral("select c.cod_conta_contabil, c.des_num_conta_contabil, c.cod_nat_cc from "
                       "tab_conta_contabil c where ") +
            CondicaoAno(Contribuinte, Exercicio) +
            QStringLiteral(" and (c.des_num_conta_contabil = ") +
            TConexaoServidor::Texto(pai.join(QString())) + QStringLiteral(")"),
        ds);
    if (!ds.Active() || ds.IsEmpty())
        return 0;
    ds.First();
    // A first-level account is never its own parent.
    if (ds.FieldByName(QStringLiteral("DES_NUM_CONTA_CONTABIL"))->AsString().trimmed() ==
        grupos.join(QString()))
        return 0;
    // Filled only when a parent is found; on the earlier returns the caller's text is left as it
    // was.
    if (Natureza != nullptr) {
        const TField* n = ds.FieldByName(QStringLiteral("COD_NAT_CC"));
        *Natureza = n->IsNull() ? QString() : n->AsString();
    }
    return ds.FieldByName(QStringLiteral("COD_CONTA_CONTABIL"))->AsLargeInt();
}

// ContaAnterior is plain arithmetic on the number and says nothing about whether that account is
// registered; only the returned parent code comes from the database.
qint64 TContaContabil::PegarContaPai(const QString& Contribuinte, const QString& ContaContabil,
                                     qint64 Exercicio, const QString& Mascara,
                                     QString& ContaAnterior) {
    ContaAnterior = ObterContaAnterior(ContaContabil, Contribuinte, Mascara, Exercicio);
    return PegarContaPai(Contribuinte, ContaContabil, Exercicio, Mascara);
}

// Without a mask the digits form one group, the level is 1, and no account counts as a child.
bool TContaContabil::ContaEFilha(const QString& ContaContabil, const QString& Mascara) {
    return CcNivel(CcGrupos(ContaContabil, Mascara)) >= 2;
}

QString TContaContabil::PegarContaRel(const QString& ContaContabil, const QString& Mascara) {
    const QStringList grupos = CcGrupos(ContaContabil, Mascara);
    return grupos.mid(0, CcNivel(grupos)).join(QString());
}

QString TContaContabil::FormatarNumeroReduzido(const QString& NumeroReduzido,
                                               const QString& Mascara) {
    const QList<int> larguras = CcLarguras(Mascara);
    if (NumeroReduzido.trimmed().isEmpty() || larguras.isEmpty())
        return NumeroReduzido;
    return NumeroReduzido.rightJustified(larguras.last(), QLatin1Char('0'));
}

QString TContaContabil::PegarNaturezaDoPai(const QString& ContaContabil, const QString& Mascara,
                                           const QString& Contribuinte, qint64 IDContaPai,
                                           qint64 Exercicio, TConexaoServidor* Conexao) {
    QString sql = QStringLiteral("select c.cod_nat_cc from tab_conta_contabil c where ") +
                  CondicaoAno(Contribuinte, Exercicio);
    // A known parent code goes straight into the query; with 0 the parent is found through the
    // account's number, at the cost of one more query.
    if (IDContaPai != 0) {
        sql += QStringLiteral(" and (c.cod_conta_contabil = ") + QString::number(IDContaPai) +
               QStringLiteral(")");
    } else {
        QString conta;
        if (!ContaPaiExiste(ContaContabil, Mascara, Contribuinte, Exercicio, Conexao, conta))
            return kNaturezaSemPai;
        // ContaPaiExiste hands the number back with separators, while the column holds digits
        // only.
        sql += QStringLiteral(" and (c.des_num_conta_contabil = ") +
               TConexaoServidor::Texto(conta.remove(QLatin1Char('.'))) + QStringLiteral(")");
    }
    const QString natureza = CcPrimeiroValor(Conexao, sql);
    return natureza.trimmed().isEmpty() ? kNaturezaSemPai : natureza;
}

QString TContaContabil::ObterContaAnterior(const QString& ContaContabil,
                                           const QString& /*Contribuinte*/, const QString& Mascara,
                                           qint64 /*Exercicio*/) {
    QStringList grupos = CcGrupos(ContaContabil, Mascara);
    const qsizetype i = CcNivel(grupos) - 1;
    // The padding restores the group's width, because the previous value comes back as a plain
    // number: 10 becomes 9 and then 09. The index is valid since CcGrupos returns at least one
    // group.
    grupos[i] =
        PegarGrupoAnterior(grupos.at(i)).rightJustified(grupos.at(i).size(), QLatin1Char('0'));
    return grupos.join(QString());
}

// Never goes below zero, so group 00 stays at zero; text that is not a number counts as zero too.
QString TContaContabil::PegarGrupoAnterior(const QString& ValorGrupo) {
    return QString::number(qMax<qint64>(ValorGrupo.trimmed().toLongLong() - 1, 0));
}

// The year is not known beforehand, so only taxpayer and licence limit the search. An account not
// found gives 0, from the conversion of the empty text.
qint64 TContaContabil::PegarCodigoDoExercicioDaConta(const QString& Contribuinte,
                                                     qint64 CodigoConta) {
    return CcPrimeiroValor(FConexaoServidor, QStringLiteral("select c.cod_exercicio_contabil from "
                                                            "tab_conta_contabil c where ") +
                                                 CondicaoContribuinte(Contribuinte) +
                                                 QStringLiteral(" and (c.cod_conta_contabil = ") +
                                                 QString::number(CodigoConta) + QStringLiteral(")"))
        .toLongLong();
}

QString TContaContabil::LerMascara() {
    TMaskControl controle(FConexaoServidor, tmContaContabil);
    controle.ObterMascaraDaTabela(cod_fcontribuinte, cod_exercicio_contabil);
    const QString m = controle.ExercicioContabil()->msk_conta_contabil;
    // A mask of blanks comes back as empty, so callers can test it with isEmpty.
    return m.trimmed().isEmpty() ? QString() : m;
}

// Nivel counts from 1, so level 3 reads index 2, and a group 02 gives 2. A level outside the
// number, or a group that is not a number, gives 0, the same as a group of zeros.
int TContaContabil::ConteudoDoNivel(const QString& ContaContabil, const QString& Mascara,
                                    int Nivel) {
    const QStringList grupos =
        TMaskControl::FormatarConta(ContaContabil, TMaskControl::PegarMascaraPrincipal(Mascara))
            .split(QLatin1Char('.'));
    if (Nivel < 1 || Nivel > grupos.size())
        return 0;
    bool ok = false;
    const int valor = grupos.at(Nivel - 1).toInt(&ok);
    return ok ? valor : 0;
}

// ---------------------------------------------------------------------------------------------
// Next numbers

QString TContaContabil::ObterProximaConta2(const QString& Contribuinte, qint64 Exercicio,
                                           const QString& Conta, const QString& Mascara,
                                           TConexaoServidor* Conexao) {
    const int tamanho = CcTotalDigitos(CcLarguras(Mascara));
    // A number written with separators is read group by group (1.1.2 is 1.1.02).
    const QString g = Conta.contains(QLatin1Char('.')) ? CcGrupos(Conta, Mascara).join(QString())
                                                       : CcSomenteDigitos(Conta);
    const QString r = RetirarZerosConta(g);
    // Numbers are digits of one width, so their byte order is their numeric order; comparing
    // them bytewise lets the server take the highest from the prefix's rows alone (the pattern
    // index) instead of walking the year's numbers from the top.
    const QString ultima = CcPrimeiroValor(
        Conexao, QStringLiteral("select max(c.des_num_conta_contabil collate \"C\") as "
                                "UltimaConta from tab_conta_contabil c where ") +
                     CondicaoAno(Contribuinte, Exercicio) +
                     QStringLiteral(" and (c.des_num_conta_contabil like ") +
                     TConexaoServidor::Texto(r + QStringLiteral("%")) + QStringLiteral(")"));
    // ObterLength keeps the groups of the given number plus one level, so the increment falls on a
    // direct child and not on a deeper account. With no match the prefix stays empty and
    // ProximaConta returns the given number without adding one.
    const QString prefixo = ultima.isEmpty() ? QString() : ultima.left(ObterLength(g, Mascara));
    return ProximaConta(r, prefixo, Mascara).leftJustified(tamanho, QLatin1Char('0'), true);
}

// With an empty Resultado it only returns Conta as it is cut at the mask's widths. Otherwise it
// adds one to the last group that received digits; a group already full raises the alert from
// CcIncrementar.
QString TContaContabil::ProximaConta(const QString& Conta, const QString& Resultado,
                                     const QString& Mascara) {
    const QList<int> larguras = CcLarguras(Mascara);
    const QString& fonte = Resultado.isEmpty() ? Conta : Resultado;
    QStringList grupos;
    QList<bool> recebeu;
    int pos = 0;
    for (int l : larguras) {
        grupos << fonte.mid(pos, l);
        // Noted before any increment, because the loop below looks for the border between filled
        // and empty groups.
        recebeu << !grupos.last().isEmpty();
        pos += l;
    }
    if (!Resultado.isEmpty()) {
        // Fires at the single place where an empty group follows a filled one: 1103 gives 1, 1, 03
        // and an empty group, so 03 becomes 04. When all groups are filled there is no such
        // border, and the test after the loop increments the last one.
        for (qsizetype i = 1; i < grupos.size(); ++i)
            if (!recebeu.at(i) && recebeu.at(i - 1))
                grupos[i - 1] = CcIncrementar(grupos.at(i - 1), larguras.at(i - 1));
        if (!grupos.isEmpty() && recebeu.last())
            grupos.last() = CcIncrementar(grupos.last(), larguras.last());
    }
    return grupos.join(QString());
}

// Digits to keep from a found number: the groups the given one uses, plus the next. For 1100000
// two digits remain, two groups are used, and 1 + 1 + 2 gives 4. For 1102000 three groups are used
// and the result is 7, the whole number.
int TContaContabil::ObterLength(const QString& Conta, const QString& Mascara) {
    const QList<int> larguras = CcLarguras(Mascara);
    const qsizetype digitos = RetirarZerosConta(CcSomenteDigitos(Conta)).size();
    int inicio = 0;
    int preenchidos = 0;
    for (int l : larguras) {
        if (inicio < digitos)
            ++preenchidos;
        inicio += l;
    }
    int total = 0;
    // The "<=" is what takes in the extra group; the size test stops it when the number already
    // uses the last one.
    for (qsizetype i = 0; i < larguras.size() && i <= preenchidos; ++i)
        total += larguras.at(i);
    return total;
}

// Cuts zeros from the right: 1102000 gives 1102, and a number of zeros alone becomes empty, which
// turns the pattern built from it into a search of the whole year.
QString TContaContabil::RetirarZerosConta(const QString& Conta) {
    QString r = Conta;
    while (r.endsWith(QLatin1Char('0')))
        r.chop(1);
    return r;
}

// Tries to continue the sequence of the accounts that start with ContaAnterior, and falls back to
// the highest reduced number of the year. If the highest in the branch is 005, the candidate is
// 006; if 006 is taken and the year's highest is 120, the result is 121.
QString TContaContabil::ObterProximoReduzido(const QString& Contribuinte,
                                             const QString& ContaAnterior, qint64 Exercicio,
                                             TConexaoServidor* Conexao) {
    const int tamanho = TMaskControl::PegarTamanhoNumeroReduzido(Contribuinte, Exercicio, Conexao);
    // Has no limit or order at its end because the branch condition may be appended to it; it is
    // also run as it stands for the fallback.
    const QString maiorDoAno = QStringLiteral(
                                   "select max(c.des_num_reduzido) as UltimoCodigo from "
                                   "tab_conta_contabil c where ") +
                               CondicaoAno(Contribuinte, Exercicio);
    // Without digits the pattern would match the whole year, so the branch step is skipped and the
    // year's highest number is used directly.
    const QString anterior = CcSomenteDigitos(ContaAnterior);
    const QString a =
        anterior.isEmpty()
            ? QString()
            : CcPrimeiroValor(Conexao, maiorDoAno +
                                           QStringLiteral(" and (c.des_num_conta_contabil like ") +
                                           TConexaoServidor::Texto(anterior + QStringLiteral("%")) +
                                           QStringLiteral(")"));
    if (!a.trimmed().isEmpty()) {
        const QString candidato = GerarProximoReduzido(a, tamanho);
        const bool usado =
            !CcPrimeiroValor(Conexao, QStringLiteral("select c.des_num_reduzido from "
                                                     "tab_conta_contabil c where ") +
                                          CondicaoAno(Contribuinte, Exercicio) +
                                          QStringLiteral(" and (c.des_num_reduzido = ") +
                                          TConexaoServidor::Texto(candidato) +
                                          QStringLiteral(") limit 1"))
                 .isEmpty();
        if (!usado)
            return candidato;
    }
    return GerarProximoReduzido(CcPrimeiroValor(Conexao, maiorDoAno), tamanho);
}

// A blank or non-numeric text counts as 0 and gives the first number, 001 at width 3. The padding
// does not cut, so 999 at width 3 gives 1000 with no alert.
QString TContaContabil::GerarProximoReduzido(const QString& NumeroReduzido, int TamanhoReduzido) {
    const qint64 n = NumeroReduzido.trimmed().isEmpty() ? 0 : NumeroReduzido.trimmed().toLongLong();
    return QString::number(n + 1).rightJustified(TamanhoReduzido, QLatin1Char('0'));
}

QString TContaContabil::ObterProximaConta(const QString& Contribuinte, qint64 Exercicio,
                                          TTipoContaContabil PaiFilha, TConexaoServidor* Conexao) {
    const QString m = TMaskControl::PegarMascaraPrincipal(
        TMaskControl::LerMascaraDoExercicio(Contribuinte, Exercicio, Conexao));
    QString sql = QStringLiteral(
                      "select max(c.des_num_conta_contabil) as UltimaConta from "
                      "tab_conta_contabil c where ") +
                  CondicaoAno(Contribuinte, Exercicio);
    // Accounts without a parent are the ones stored with code 0. Any other value of PaiFilha
    // leaves the search open to both kinds.
    if (PaiFilha == tccPai)
        sql += QStringLiteral(" and (c.cod_conta_contabil_pai = 0)");
    else if (PaiFilha == tccFilha)
        sql += QStringLiteral(" and (c.cod_conta_contabil_pai <> 0)");
    const QString ultima = CcPrimeiroValor(Conexao, sql);
    QStringList grupos = ultima.isEmpty() ? QString(m)
                                                .replace(QLatin1Char('9'), QLatin1Char('0'))
                                                .split(QLatin1Char('.'), Qt::SkipEmptyParts)
                                          : CcGrupos(ultima, m);
    return TMaskControl::IncrementarNivel(grupos, CcNivel(grupos) - 1, m).remove(QLatin1Char('.'));
}

QString TContaContabil::LocalizarProximaConta(const QString& Contribuinte,
                                              const QString& ContaContabil,
                                              const QString& ContaCompleta, qint64 Exercicio,
                                              const QString& Mascara, TConexaoServidor* Conexao,
                                              int GrauContaDigitada) {
    const QString digitada = CcSomenteDigitos(ContaContabil);
    // A typed number that is still free is the answer. ContaCompleta must have all its digits,
    // since ContaJaCadastrada compares the number exactly.
    if (!digitada.isEmpty() && !ContaJaCadastrada(Contribuinte, ContaCompleta, Exercicio, Conexao))
        return ContaCompleta;
    const QString m = TMaskControl::PegarMascaraPrincipal(Mascara);
    const qsizetype totalGrupos = CcLarguras(m).size();
    const bool temGrupo = CcSomenteDigitos(ContaCompleta).toLongLong() != 0;
    // The level searched is the one below the typed account, limited to the mask's number of
    // groups: with four groups, grade 2 searches level 3 and grade 4 stays at 4. A number that is
    // all zeros searches the first level.
    const int grau = int(qMin<qsizetype>(temGrupo ? GrauContaDigitada + 1 : 1, totalGrupos));
    QString sql = QStringLiteral(
                      "select max(c.des_num_conta_contabil) as UltimaConta from "
                      "tab_conta_contabil c where ") +
                  CondicaoContribuinte(Contribuinte);
    // The prefix is compared with the short number, so for 11 it matches 11 itself and the
    // accounts under it; the grade condition then leaves one level.
    if (!digitada.isEmpty())
        sql += QStringLiteral(" and (c.des_num_conta_contabil_rel like ") +
               TConexaoServidor::Texto(digitada + QStringLiteral("%")) + QStringLiteral(")");
    sql += QStringLiteral(" and (c.cod_grau = ") + QString::number(grau) + QStringLiteral(")") +
           CondicaoExercicio(Exercicio);
    const QString ultima = CcPrimeiroValor(Conexao, sql);
    // Three starting points in order of preference: the highest number found at that level, the
    // typed number when the level has no account yet, and the mask in zeros when nothing was
    // typed.
    QStringList grupos;
    if (!ultima.isEmpty())
        grupos = CcGrupos(ultima, m);
    else if (!digitada.isEmpty())
        grupos = CcGrupos(ContaCompleta, m);
    else
        grupos = QString(m)
                     .replace(QLatin1Char('9'), QLatin1Char('0'))
                     .split(QLatin1Char('.'), Qt::SkipEmptyParts);
    return TMaskControl::IncrementarNivel(grupos, grau, m).remove(QLatin1Char('.'));
}

// ---------------------------------------------------------------------------------------------
// Numbers as text

QString TContaContabil::CompletarComZeros(const QString& ContaContabil, const QString& Mascara,
                                          const QString& Posicao) {
    // "E" or "L" puts the zeros on the left and any other value puts them on the right: with 7
    // digits, 112 becomes 0000112 or 1120000 before the mask is applied. A number already longer
    // than that is not cut.
    const QString m = TMaskControl::PegarMascaraPrincipal(Mascara);
    const int n = CcTotalDigitos(CcLarguras(m));
    const bool esquerda = Posicao == QLatin1String("E") || Posicao == QLatin1String("L");
    const QString completa = esquerda ? ContaContabil.rightJustified(n, QLatin1Char('0'))
                                      : ContaContabil.leftJustified(n, QLatin1Char('0'));
    return TMaskControl::FormatarConta(completa, m);
}

QString TContaContabil::ContaSemGrupoZerado(const QString& Conta) {
    QString r;
    for (const QString& g : Conta.split(QLatin1Char('.'), Qt::SkipEmptyParts))
        if (!QString(g).remove(QLatin1Char('0')).isEmpty())
            r += g;
    return r;
}

QString TContaContabil::ContaSemZeros(const QString& ContaComMascara, bool /*ManterMascara*/) {
    return ContaSemGrupoZerado(ContaComMascara);
}
