/*
 * Builds one SQL statement that lays a fiscal year out month by month, and drives a caller's
 * TControleEscrita through a trial check or a receipt update. Nothing is kept between calls. The
 * two functions that act on the object borrow its fields: they save them, set what the object's
 * own EfetuarPreValidacao or Alterar has to see, and put them back on both the normal and the
 * exception path. The grid query relies on PostgreSQL features such as generate_series and
 * interval arithmetic.
 */
#include "U_EscritaMensal.h"

#include <QDate>

#include "U_ConexaoServidor.h"
#include "U_ControleEscrita.h"

namespace EscritaMensal {

namespace {

QString Texto(const QString& v) {
    return TConexaoServidor::Texto(v);
}

// The grid text of a status code.
QString CaseStatus(const QString& Expressao) {
    // Expressao goes into the statement as it is, so it must be an SQL expression and not a value.
    // The ELSE branch also takes a null, because CASE compares with equality.
    return QStringLiteral(
               "CASE %1 WHEN 'I' THEN 'Saldo Inicial' WHEN 'S' THEN 'Sem Movimentos' WHEN 'A' "
               "THEN 'Com Movimentos' WHEN 'R' THEN 'Reaberta' WHEN 'X' THEN 'Apurada' WHEN 'Y' "
               "THEN 'Apurada-Fora' WHEN 'F' THEN 'Fechada' WHEN 'G' THEN 'Fechada-Fora' ELSE "
               "'Não Identificada' END")
        .arg(Expressao);
}

}  // namespace

QString MesExtenso(int Mes) {
    static const char* const kMeses[] = {"Janeiro",  "Fevereiro", "Março",    "Abril",
                                         "Maio",     "Junho",     "Julho",    "Agosto",
                                         "Setembro", "Outubro",   "Novembro", "Dezembro"};
    // The range test comes before the index, so 0 or 13 never reaches the array; month 3 reads
    // kMeses[2], "Março". The names hold accented letters, hence fromUtf8.
    return Mes >= 1 && Mes <= 12 ? QString::fromUtf8(kMeses[Mes - 1]) : QString();
}

// The generated months (esc) drive the query, and the period row (efc), the movement (mov) and the
// user are left-joined, so a month with none of them still appears. One row per month holds as
// long as the object's book has at most one 'V' period row starting in that month.
QString SQLGradeMeses(const TControleEscrita& Escrita, TConexaoServidor& Conexao,
                      TFonteMovimentoECF Fonte) {
    const QDate ini = Escrita.dta_ini_exercicio.ToQDate();
    const QDate fim = Escrita.dta_fim_exercicio.ToQDate();
    // Both ends move to day 1 so that the monthly series falls on first days: a year from 15/03 to
    // 10/05 gives 01/03, 01/04 and 01/05. The movement filter below keeps the exact dates, so a
    // document of 10/03 would not count there.
    const QDate mesIni = ini.isValid() ? QDate(ini.year(), ini.month(), 1) : QDate();
    const QDate mesFim = fim.isValid() ? QDate(fim.year(), fim.month(), 1) : QDate();
    const QString dIni = Conexao.DataToSQL(ini);
    const QString dFim = Conexao.DataToSQL(fim);
    const QString contrib = Texto(Escrita.cod_fcontribuinte);
    const QString estab = Texto(Escrita.cod_festabelecimento);
    const QString livro = Texto(Escrita.flg_livro_fiscal);
    const QString licenca = Texto(Escrita.cnpj_licenca());
    // Starts with WHERE and uses unqualified columns, because the same text is appended straight
    // after the table name in each branch of the movement union.
    const QString doQual = QStringLiteral(" WHERE cod_fcontribuinte = ") + contrib +
                           QStringLiteral(" AND cod_festabelecimento = ") + estab;

    // These branches continue a CASE over the month cast to integer; the cast is what lets the
    // text '03' match WHEN 3.
    QString meses;
    for (int m = 1; m <= 12; ++m)
        meses += QStringLiteral(" WHEN %1 THEN ").arg(m) + Texto(MesExtenso(m));

    const QString ecf =
        Fonte == fmeReducaoZ
            ? QStringLiteral("SELECT dta_reducaoz AS dta FROM tab_freducaoz") + doQual
            : QStringLiteral("SELECT dta_movto_ecf AS dta FROM tab_fmovto_ecf") + doQual;
    // Reduces the movement to one row per month, so the join cannot multiply grid rows. Documents
    // with flg_docto_fiscal '3' count by their own date and the others by dta_ent_sai_exec_serv.
    // In tab_fdocto_ex an emitter other than '0' or '1' yields a null date, which BETWEEN drops.
    const QString movimento =
        QStringLiteral(
            "SELECT to_char(d.dta, 'YYYYMM') AS ano_mes, MIN(d.dta) AS dta_ini_mov, MAX(d.dta) "
            "AS dta_fim_mov, 'A' AS flg_status_escrita FROM (SELECT CASE WHEN "
            "flg_docto_fiscal = '3' THEN dta_docto_fiscal ELSE dta_ent_sai_exec_serv END AS dta "
            "FROM tab_fdocto_fiscal") +
        doQual +
        QStringLiteral(
            " UNION SELECT CASE flg_emitente WHEN '0' THEN dta_docto_ex WHEN '1' THEN "
            "dta_ent_sai_aquis_serv END FROM tab_fdocto_ex") +
        doQual + QStringLiteral(" UNION ") + ecf + QStringLiteral(") d WHERE d.dta BETWEEN ") +
        dIni + QStringLiteral(" AND ") + dFim +
        QStringLiteral(" GROUP BY to_char(d.dta, 'YYYYMM')");

    // The order decides the status: the period row's own, then 'A' from movement, then 'S'. A
    // month with documents and a row in 'F' shows 'F'; without the row it shows 'A'.
    const QString status =
        QStringLiteral("coalesce(efc.flg_status_escrita, mov.flg_status_escrita, 'S')");
    // A month without a period row gets num_fescrita_fiscal 0, which ValidarMudanca takes as an
    // insert. The conditions on efc stand in the ON clause, since in a WHERE they would remove
    // those months. The last day is the first plus one month minus one day: 01/02/2024 gives
    // 29/02/2024.
    return QStringLiteral("SELECT esc.ano_exercicio, esc.mes_escrita, esc.mes_extenso, ") +
           CaseStatus(status) +
           QStringLiteral(
               " AS des_status_escrita, CASE WHEN efc.dta_ini_escrita IS NOT NULL AND "
               "efc.dta_fim_escrita IS NOT NULL THEN concat(to_char(efc.dta_ini_escrita, "
               "'DD/MM/YYYY'), ' à ', to_char(efc.dta_fim_escrita, 'DD/MM/YYYY')) END AS "
               "periodo_apurado, usu.nom_usuario, CASE coalesce(efc.flg_status_envio, '0') WHEN "
               "'0' THEN 'Original' WHEN '1' THEN 'Retificadora' ELSE 'Não Identificada' END AS "
               "des_escrituracao, ") +
           contrib + QStringLiteral(" AS cod_fcontribuinte, ") + estab +
           QStringLiteral(
               " AS cod_festabelecimento, coalesce(efc.num_fescrita_fiscal, 0) AS "
               "num_fescrita_fiscal, ") +
           livro +
           QStringLiteral(
               " AS flg_livro_fiscal, coalesce(efc.dta_ini_escrita, esc.dta_ini) AS "
               "dta_ini_escrita, coalesce(efc.dta_fim_escrita, esc.dta_fim) AS dta_fim_escrita, ") +
           status +
           QStringLiteral(
               " AS flg_status_escrita, efc.dta_status_escrita, coalesce(efc.flg_status_envio, "
               "'0') AS flg_status_envio, efc.num_recibo_envio, coalesce(efc.cod_usuario, ") +
           QString::number(Escrita.cod_usuario()) +
           QStringLiteral(
               ") AS cod_usuario, coalesce(efc.flg_ocorrencia_escrita, 'V') AS "
               "flg_ocorrencia_escrita FROM (SELECT m.dta_ini, to_char(m.dta_ini, 'YYYY') AS "
               "ano_exercicio, to_char(m.dta_ini, 'MM') AS mes_escrita, CASE "
               "CAST(to_char(m.dta_ini, "
               "'MM') AS integer)") +
           meses +
           QStringLiteral(
               " END AS mes_extenso, CAST(m.dta_ini + interval '1 month' - interval '1 day' AS "
               "date) AS dta_fim FROM (SELECT CAST(g AS date) AS dta_ini FROM "
               "generate_series(CAST(") +
           Conexao.DataToSQL(mesIni) + QStringLiteral(" AS timestamp), CAST(") +
           Conexao.DataToSQL(mesFim) +
           QStringLiteral(
               " AS timestamp), interval '1 month') g) m) esc LEFT JOIN tab_fescrita_fiscal efc "
               "ON efc.cnpj_licenca = ") +
           licenca + QStringLiteral(" AND efc.cod_fcontribuinte = ") + contrib +
           QStringLiteral(" AND efc.cod_festabelecimento = ") + estab +
           QStringLiteral(" AND efc.flg_livro_fiscal = ") + livro +
           QStringLiteral(
               " AND efc.flg_ocorrencia_escrita = 'V' AND to_char(efc.dta_ini_escrita, 'YYYYMM') "
               "= concat(esc.ano_exercicio, esc.mes_escrita) LEFT JOIN (") +
           movimento +
           QStringLiteral(
               ") mov ON mov.ano_mes = concat(esc.ano_exercicio, esc.mes_escrita) LEFT JOIN "
               "tab_usuario usu ON usu.cod_usuario = efc.cod_usuario AND usu.cnpj_licenca = ") +
           licenca + QStringLiteral(" ORDER BY esc.ano_exercicio, esc.mes_escrita");
}

// Works by making the object look as if the change were under way and then running only its
// pre-validation, so a refusal reaches the caller as an exception.
void ValidarMudanca(TControleEscrita& Escrita, const QString& NovoStatus) {
    const TTipoOperacao operacao = Escrita.TipoOperacao();
    const QString novo = Escrita.flg_status_escrita_novo;
    // A month without a row is checked as the insert of its first row, except a reopening,
    // which always changes an existing row.
    Escrita.SetTipoOperacao(Escrita.num_fescrita_fiscal != 0 || NovoStatus == QLatin1String("R")
                                ? toAlteracao
                                : toInclusao);
    Escrita.flg_status_escrita_novo = NovoStatus;
    try {
        Escrita.EfetuarPreValidacao();
    } catch (...) {
        // Restored before the bare throw, which passes on the original exception with its type
        // intact.
        Escrita.SetTipoOperacao(operacao);
        Escrita.flg_status_escrita_novo = novo;
        throw;
    }
    Escrita.SetTipoOperacao(operacao);
    Escrita.flg_status_escrita_novo = novo;
}

// Only the length of the receipt is checked, not its characters. GravarProtocoloEnvio does not
// call this, so the caller has to test first.
bool ProtocoloValido(const QString& TipoEscrituracao, const QString& Recibo) {
    return (TipoEscrituracao == QLatin1String("0") || TipoEscrituracao == QLatin1String("1")) &&
           Recibo.size() == 41;
}

// On success the new kind and receipt stay in the object, while the requested status and the
// transaction setting return to the caller's values. On failure all four go back.
void GravarProtocoloEnvio(TControleEscrita& Escrita, const QString& TipoEscrituracao,
                          const QString& Recibo) {
    const QString tipo = Escrita.flg_status_envio;
    const QString recibo = Escrita.num_recibo_envio;
    const QString novo = Escrita.flg_status_escrita_novo;
    const bool transacao = Escrita.FlgControlaTransacao();
    Escrita.flg_status_envio = TipoEscrituracao;
    Escrita.num_recibo_envio = Recibo;
    // No status requested: the order rules have nothing to refuse.
    Escrita.flg_status_escrita_novo.clear();
    Escrita.SetFlgControlaTransacao(true);
    try {
        Escrita.Alterar();
    } catch (...) {
        Escrita.flg_status_envio = tipo;
        Escrita.num_recibo_envio = recibo;
        Escrita.flg_status_escrita_novo = novo;
        Escrita.SetFlgControlaTransacao(transacao);
        throw;
    }
    Escrita.flg_status_escrita_novo = novo;
    Escrita.SetFlgControlaTransacao(transacao);
}

}  // namespace EscritaMensal
