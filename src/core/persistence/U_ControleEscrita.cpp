// The period guard: construction, the period list, the import hooks and the look-ups.
#include "U_ControleEscrita.h"

#include <QCoreApplication>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ControleEscritaHistorico.h"
#include "U_FuncoesBasicas.h"

namespace {

// Shorthand for the literal builder of the connection class; the text values placed in the
// statements below go through it, so a new clause should use it too instead of concatenating the
// raw value.
QString Texto(const QString& v) {
    return TConexaoServidor::Texto(v);
}

// Computed or closed: the statuses after which a period's documents may no longer change.
const QString kApuradoOuFechado = QStringLiteral(" AND flg_status_escrita IN ('F', 'G', 'X', 'Y')");
// Both fragments start with " AND", so they can only follow a WHERE, which FiltroPeriodos
// supplies. Without this one a superseded "F" row would keep blocking a period that has since been
// reopened.
const QString kCorrente = QStringLiteral(" AND flg_ocorrencia_escrita = 'V'");

}  // namespace

// The empty text is no book value to compare with: FiltroPeriodos tests for tefIndiferente first
// and leaves the book clause out.
QString TipoEscritaFiscalToString(TTipoEscritaFiscal Tipo) {
    switch (Tipo) {
        case tefFiscal:
            return QStringLiteral("F");
        case tefContribuicoes:
            return QStringLiteral("C");
        case tefIndiferente:
            break;
    }
    return QString();
}

// The dataset is created once, as a Qt child of this object, and is freed with it. The history
// list stays null until CriarObjetosFilhos runs.
TControleEscrita::TControleEscrita(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent), FDataSetEscrita(new TClientDataSet(this)) {}

TControleEscrita::~TControleEscrita() = default;

void TControleEscrita::CriarObjetosFilhos() {
    FListaControleEscritaHistorico = new TListaFilhos(
        FConexaoServidor, nullptr, &TControleEscritaHistorico::staticMetaObject, this, this);
}

void TControleEscrita::DestruirObjetosFilhos() {
    // Deleting and then clearing makes a second call harmless, and ListaControleEscritaHistorico()
    // answers null instead of a dangling pointer.
    delete FListaControleEscritaHistorico;
    FListaControleEscritaHistorico = nullptr;
}

// The text is stored before the events run, so a repaint already shows the new step. Event
// handlers may run inside this call: the caller must not assume that what they can change is still
// the same afterwards.
void TControleEscrita::AtualizarPontoProcessamento(const QString& Ponto) {
    if (PontoProcessamento)
        *PontoProcessamento = Ponto;
    // A program without an application object has no event loop to serve; the step text is still
    // written.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// Same order and same re-entrancy as AtualizarPontoProcessamento. The percentage is stored as
// given, without a range check.
void TControleEscrita::AtualizarPercentualProcessamento(int Percentual) {
    if (PercProcessamento)
        *PercProcessamento = Percentual;
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// No filter on status or occurrence, so superseded rows are listed next to the current ones.
QString TControleEscrita::SQLListaCadastro() {
    return QStringLiteral("select * from tab_fescrita_fiscal where cnpj_licenca = ") +
           Texto(Fcnpj_licenca);
}

void TControleEscrita::MontarDataSetEscrita() {
    // A session the server ended is re-established by the query, as for any read: the list is
    // never left closed behind a dropped session.
    FConexaoServidor->AbrirSQL(SQLListaCadastro(), *FDataSetEscrita);
}

void TControleEscrita::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    CopiarColunasEscrita(*this, DataSet);
}

// Only builds the text; running it is left to the caller, who gets an empty statement for a null
// dataset.
QString TControleEscrita::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    if (!DataSet)
        return QString();
    auto texto = [DataSet](const char* campo) {
        return Texto(DataSet->FieldByName(QLatin1String(campo))->AsString());
    };
    auto inteiro = [DataSet](const char* campo) {
        return QString::number(DataSet->FieldByName(QLatin1String(campo))->AsInteger());
    };
    // Reading through AsDate drops the time of day, also for dta_status_escrita.
    auto data = [this, DataSet](const char* campo) {
        return FConexaoServidor->DataToSQL(DataSet->FieldByName(QLatin1String(campo))->AsDate());
    };
    // The row belongs to the dataset's tenant, else to this object's.
    const TField* licenca = DataSet->FindField(QStringLiteral("cnpj_licenca"));
    // The tenant column is optional, hence FindField and the null test; the other fields are
    // dereferenced directly and must be present. A column that exists but is empty also falls back
    // to Fcnpj_licenca.
    const QString tenant =
        licenca && !licenca->AsString().isEmpty() ? licenca->AsString() : Fcnpj_licenca;
    const QString sep = QStringLiteral(", ");
    // Values are matched to columns by position: thirteen names, thirteen values in the same
    // order. A new column has to be added at the same place in both lists.
    return QStringLiteral(
               "INSERT INTO TAB_FESCRITA_FISCAL (cod_fcontribuinte, cod_festabelecimento,  "
               "num_fescrita_fiscal, flg_livro_fiscal, dta_ini_escrita, dta_fim_escrita,  "
               "flg_status_escrita, dta_status_escrita, flg_status_envio,  num_recibo_envio, "
               "cod_usuario, flg_ocorrencia_escrita, cnpj_licenca ) VALUES  (") +
           texto("cod_fcontribuinte") + sep + texto("cod_festabelecimento") + sep +
           inteiro("num_fescrita_fiscal") + sep + texto("flg_livro_fiscal") + sep +
           data("dta_ini_escrita") + sep + data("dta_fim_escrita") + sep +
           texto("flg_status_escrita") + sep + data("dta_status_escrita") + sep +
           texto("flg_status_envio") + sep + texto("num_recibo_envio") + sep +
           inteiro("cod_usuario") + sep + texto("flg_ocorrencia_escrita") + sep + Texto(tenant) +
           QStringLiteral(" )");
}

// ---------------------------------------------------------------------------------------------
// Look-ups

QString TControleEscrita::FiltroPeriodos(const QString& CodContribuinte,
                                         const QString& CodEstabelecimento,
                                         TTipoEscritaFiscal Livro) const {
    // The contributions book is kept per taxpayer.
    const QString estabelecimento = Livro == tefContribuicoes ? QString() : CodEstabelecimento;
    // The tenant condition comes first and is unconditional, so no look-up built on this filter
    // can reach another tenant's periods.
    QString f = QStringLiteral(" WHERE cnpj_licenca = ") + Texto(Fcnpj_licenca) +
                QStringLiteral(" AND cod_fcontribuinte = ") + Texto(CodContribuinte);
    // For establishment "0001", tefFiscal gives tenant, taxpayer, establishment and book "F";
    // tefContribuicoes gives tenant, taxpayer and book "C"; tefIndiferente gives tenant, taxpayer
    // and establishment.
    if (!estabelecimento.isEmpty())
        f += QStringLiteral(" AND cod_festabelecimento = ") + Texto(estabelecimento);
    if (Livro != tefIndiferente)
        f += QStringLiteral(" AND flg_livro_fiscal = ") + Texto(TipoEscritaFiscalToString(Livro));
    return f;
}

// The return value tells whether the question was asked before, not what the answer was: a
// remembered "false" returns true here. On a miss Resposta is left untouched.
bool TMemoriaEscrita::Procurar(const QString& Consulta, QVariantList& Resposta) const {
    const auto it = respostas_.constFind(Consulta);
    if (it == respostas_.constEnd())
        return false;
    Resposta = it.value();
    return true;
}

// Storing under an existing key replaces the earlier answer.
void TMemoriaEscrita::Guardar(const QString& Consulta, const QVariantList& Resposta) {
    respostas_.insert(Consulta, Resposta);
}

// Counts the matching current rows on the server: two closed rows give 'False' and so false, no
// row gives 'True' and so true.
bool TControleEscrita::NenhumaLinha(const QString& Filtro, const QString& CondicaoStatus) {
    const QString sql = QStringLiteral(
                            "SELECT CASE WHEN COUNT(*) = 0 THEN 'True' ELSE 'False' END AS "
                            "flg_permissao FROM tab_fescrita_fiscal") +
                        Filtro + CondicaoStatus + kCorrente;
    // The statement text itself is the key. It contains the tenant, so guards of different tenants
    // can share one memory.
    QVariantList resposta;
    if (FMemoria && FMemoria->Procurar(sql, resposta))
        return resposta.value(0).toBool();
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(sql, ds);
    // A result without rows counts as "not permitted", so the guard refuses when it has no answer.
    const bool nenhuma = !ds.IsEmpty() && ds.Fields(0)->AsString() == QLatin1String("True");
    if (FMemoria)
        FMemoria->Guardar(sql, {nenhuma});
    return nenhuma;
}

// With a current "F" row from 01/03 to 31/03, a document of 15/03 is refused, and so is one of
// 31/03, as BETWEEN includes both ends. If the current row is "A", the count is zero and the edit
// is allowed.
bool TControleEscrita::PermiteEdicaoPeriodo(const QString& pCodContribuinte,
                                            const QString& pCodEstabelecimento,
                                            const QDate& dtMovto,
                                            TTipoEscritaFiscal pFlgLivroFiscal) {
    // Cleared on entry, so a refusal caused by a closed period never carries the message of an
    // earlier call.
    FMensagemPermissao.clear();
    // Without a tenant or a taxpayer no period row can match: "no closed period" would then
    // say nothing about the data being written.
    if (Fcnpj_licenca.trimmed().isEmpty() || pCodContribuinte.trimmed().isEmpty()) {
        // This refusal is not put in the memory; once the missing value is filled in, the next
        // call asks normally.
        FMensagemPermissao = QStringLiteral(
            "Não é possível verificar se o período pode ser alterado: a licença "
            "ou o contribuinte não foi informado.");
        return false;
    }
    // An import asks this for every row it stores: the run's answer is found by the question's
    // terms before its statement is written.
    const QString chave = FMemoria ? ChaveMemoria(QLatin1Char('P'), pCodContribuinte,
                                                  pCodEstabelecimento, dtMovto, pFlgLivroFiscal)
                                   : QString();
    // Two levels of memory: this key first, then, on a miss, the statement text inside
    // NenhumaLinha. Both are filled on the way back.
    QVariantList resposta;
    if (FMemoria && FMemoria->Procurar(chave, resposta))
        return resposta.value(0).toBool();
    // An empty date is written null and falls in no period.
    const bool permite = NenhumaLinha(
        FiltroPeriodos(pCodContribuinte, pCodEstabelecimento, pFlgLivroFiscal),
        kApuradoOuFechado + QStringLiteral(" AND ") + FConexaoServidor->DataToSQL(dtMovto) +
            QStringLiteral(" BETWEEN dta_ini_escrita AND dta_fim_escrita"));
    if (FMemoria)
        FMemoria->Guardar(chave, {permite});
    return permite;
}

QString TControleEscrita::ChaveMemoria(QChar Pergunta, const QString& CodContribuinte,
                                       const QString& CodEstabelecimento, const QDate& Data,
                                       TTipoEscritaFiscal Livro) const {
    // Starts with a character no statement starts with: it never meets a statement's answer.
    QString chave;
    chave.reserve(64);
    chave += QChar(0x1);
    // The letter separates the questions, whose answers differ in shape: 'P' keeps one boolean,
    // 'A' keeps two dates.
    chave += Pergunta;
    chave += QChar(0x1);
    // The memory is shared between guards, so the tenant must be part of the key.
    chave += Fcnpj_licenca;
    // Separators keep neighbouring terms apart: without them "12" followed by "3" and "1" followed
    // by "23" would give the same key.
    chave += QChar(0x1);
    chave += CodContribuinte;
    chave += QChar(0x1);
    // The contributions book is kept per taxpayer, as its statements ask.
    if (Livro != tefContribuicoes)
        chave += CodEstabelecimento;
    // Written even when the establishment was left out, so the later terms keep their position.
    chave += QChar(0x1);
    // The day number is independent of any date format: 15/03/2024 becomes 2460385. Invalid dates
    // share the 0.
    chave += QString::number(Data.isValid() ? Data.toJulianDay() : 0);
    chave += QChar(0x1);
    chave += QString::number(int(Livro));
    return chave;
}

// Each MAX runs over all computed or closed rows, so gaps are not reported: with January and March
// closed and February open, the answer is April. Opening-balance rows ("I") do not count.
TRetornoPeriodoAberto TControleEscrita::RetornaPeriodoAberto(const QString& pCodContribuinte,
                                                             const QString& pCodEstabelecimento,
                                                             TTipoEscritaFiscal pFlgLivroFiscal) {
    TRetornoPeriodoAberto r;
    const QString chave = FMemoria ? ChaveMemoria(QLatin1Char('A'), pCodContribuinte,
                                                  pCodEstabelecimento, QDate(), pFlgLivroFiscal)
                                   : QString();
    QVariantList resposta;
    if (FMemoria && FMemoria->Procurar(chave, resposta)) {
        // Same order as stored below: first day, then last day.
        r.DataInicial = resposta.value(0).toDate();
        r.DataFinal = resposta.value(1).toDate();
        return r;
    }
    // add_months keeps month ends (30/04 + 1 -> 31/05); an aggregate always gives one row.
    const QString sql = QStringLiteral(
                            "SELECT add_months(MAX(dta_ini_escrita), 1) AS dta_ini_escrita, "
                            "add_months(MAX(dta_fim_escrita), 1) AS dta_fim_escrita "
                            "FROM tab_fescrita_fiscal") +
                        FiltroPeriodos(pCodContribuinte, pCodEstabelecimento, pFlgLivroFiscal) +
                        kApuradoOuFechado + kCorrente;
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(sql, ds);
    // With no matching period the aggregate row holds nulls, so having a row does not mean that a
    // period was found; callers must check the dates.
    if (!ds.IsEmpty()) {
        ds.First();
        r.DataInicial = ds.Fields(0)->AsDate();
        r.DataFinal = ds.Fields(1)->AsDate();
    }
    // The "none" answer is remembered as well, as two null dates, and is not asked again in the
    // run.
    if (FMemoria)
        FMemoria->Guardar(chave, {r.DataInicial, r.DataFinal});
    return r;
}

bool TControleEscrita::VerificaSaldoAbertura(const QString& CodContribuinte,
                                             const QString& CodEstabelecimento,
                                             TTipoEscritaFiscal Livro) {
    // No date condition: a single computed or closed period, however old, makes this false.
    return NenhumaLinha(FiltroPeriodos(CodContribuinte, CodEstabelecimento, Livro),
                        kApuradoOuFechado);
}

bool TControleEscrita::VerificaSaldoAberturaInclusao(const QString& CodContribuinte,
                                                     const QString& CodEstabelecimento,
                                                     TTipoEscritaFiscal Livro) {
    // With a memory set, a true answer stays true for the run even after an "I" row is inserted,
    // until Esquecer is called.
    return NenhumaLinha(FiltroPeriodos(CodContribuinte, CodEstabelecimento, Livro),
                        QStringLiteral(" AND flg_status_escrita = 'I'"));
}

// Reads the row itself instead of counting, and asks the server on each call without going through
// FMemoria.
QDate TControleEscrita::VerificaIntegracaoSaldoAbertura(const QString& CodContribuinte,
                                                        const QString& CodEstabelecimento,
                                                        TTipoEscritaFiscal Livro) {
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(QStringLiteral("SELECT dta_fim_escrita FROM tab_fescrita_fiscal") +
                                   FiltroPeriodos(CodContribuinte, CodEstabelecimento, Livro) +
                                   QStringLiteral(" AND flg_status_escrita = 'I'") + kCorrente,
                               ds);
    if (ds.IsEmpty())
        return QDate();
    ds.First();
    return ds.Fields(0)->AsDate();
}

// ---------------------------------------------------------------------------------------------
// Neighbouring months

QString TControleEscrita::MontarSQLValidacaoPeriodo(const QString& sIdPeriodo,
                                                    const QDate& dtaFimPeriodo) {
    (void)sIdPeriodo;
    QString padrao;
    // Without a row, 31/12/2023 answers "I" and 31/01/2024 answers "S". A null date has month 0
    // and takes the "S" branch.
    if (FTipoOperacao == toInclusao || FTipoOperacao == toAlteracao)
        padrao = dtaFimPeriodo.month() == 12 ? QStringLiteral("I") : QStringLiteral("S");
    // Comparing year and month makes the exact last day irrelevant. A null date gives an empty
    // text, which no stored month equals, so the default is answered.
    const QString anoMes =
        dtaFimPeriodo.isValid() ? dtaFimPeriodo.toString(QStringLiteral("yyyy/MM")) : QString();
    // The outer SELECT has no FROM, so it gives one row even when the month has none, which lets
    // coalesce supply the default. LIMIT 1 keeps the inner query valid as a single value. The
    // filter uses this object's own columns, which must be filled beforehand.
    const QString sql =
        (QStringLiteral("SELECT coalesce((SELECT flg_status_escrita FROM tab_fescrita_fiscal "
                        "WHERE cnpj_licenca = ") +
         Texto(Fcnpj_licenca) + QStringLiteral(" AND cod_fcontribuinte = ") +
         Texto(cod_fcontribuinte) + QStringLiteral(" AND cod_festabelecimento = ") +
         Texto(cod_festabelecimento) + QStringLiteral(" AND flg_livro_fiscal = ") +
         Texto(flg_livro_fiscal) + QStringLiteral(" AND to_char(dta_fim_escrita, 'YYYY/MM') = ") +
         Texto(anoMes) + QStringLiteral(" AND flg_ocorrencia_escrita = 'V' LIMIT 1), ") +
         Texto(padrao) + QStringLiteral(") AS flg_status_escrita"))
            .trimmed();
    if (FuncoesBasicas::IDECarregado())
        FuncoesBasicas::SaveSQLtoFileText(sql, QString(), QStringLiteral("ValidacaoPeriodo.sql"));
    return sql;
}

QString TControleEscrita::StatusVizinho(const QString& sIdPeriodo, const QDate& dtaFimPeriodo,
                                        const QString& SemLinha) {
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(MontarSQLValidacaoPeriodo(sIdPeriodo, dtaFimPeriodo), ds);
    // SemLinha covers only a result without rows, which a subclass's own query could give. A null
    // status in the row is not replaced by it.
    if (ds.IsEmpty())
        return SemLinha;
    ds.First();
    return ds.Fields(0)->AsString();
}

QString TControleEscrita::PegarStatusPeriodoAnterior() {
    const QDate ini = dta_ini_escrita.ToQDate();
    // Going to day 1 and back one day gives the true month end: a start in March 2024 leads to
    // 29/02/2024, one in January 2024 to 31/12/2023, where the December default applies.
    const QDate fim = ini.isValid() ? QDate(ini.year(), ini.month(), 1).addDays(-1) : QDate();
    return StatusVizinho(QStringLiteral("A"), fim, QStringLiteral("I"));
}

QString TControleEscrita::PegarStatusPeriodoPosterior() {
    const QDate ini = dta_ini_escrita.ToQDate();
    // Day 1 plus two months less one day is the end of the next month: 01/01/2024 becomes
    // 01/03/2024, then 29/02/2024. From November the result is 31/12, so a missing row answers "I"
    // while inserting or altering.
    const QDate fim =
        ini.isValid() ? QDate(ini.year(), ini.month(), 1).addMonths(2).addDays(-1) : QDate();
    return StatusVizinho(QStringLiteral("P"), fim, QStringLiteral("S"));
}
