// One taxpayer through one month, end to end, each stage against its yardstick measured in the
// same run, at the size given and at a tenth of it (each size on a private cluster of its own,
// the tenth first), as many times as asked.
//
// The month is the one before the server's date. The taxpayer, the credit type and the
// contribution code the computations read, and the suppliers of the NF-e with their products
// and earlier entries, are stored by SQL; everything else comes from the stages.
//
//  1. ERP integration file (per 100,000 lines: 1,000 participants in six states, 1,000
//     products, 2,380 documents of 40 items, sales and purchases in turn with ICMS, ST, IPI,
//     DIFAL and PIS/COFINS credit CSTs; Z reductions for the rest of the lines) through the ERP
//     import (import, second pass, municipality refresh). Yardstick: COPY through libpq of the
//     rows the stage stored (the growth of the taxpayer's row count of each table, the last
//     rows of the table) back into the same tables: in one transaction the rows are deleted
//     (untimed, children first; the foreign keys of other rows that reference them are not
//     checked while deleting: the bench role is granted SET on session_replication_role), then
//     COPY stores them again, parents first, with the tables' foreign keys, indexes, checks and
//     defaults, timed, and the transaction is rolled back, so the later stages find the tables
//     as the stage left them. Also printed, as a stricter yardstick: COPY of the same rows into
//     empty copies of the tables (`like ... including all`: defaults, checks and indexes; no
//     foreign keys or triggers) in one committed transaction ("bare copy").
//  2. Received NF-e XML files of 10 items (ICMS, some with IPI and ST) through the batch import
//     with the automatic integration. Yardsticks: COPY of the rows stored, as above.
//  3. The integration of as many staged NF-e of 10 items alone (ValidarNotas). Yardsticks: COPY
//     of the rows stored, as above.
//  4. The month's ICMS/IPI and PIS/COFINS computations. Yardstick: the same statements through a
//     bare libpq session. They are captured, not copied: the computation's session turns on
//     log_statement = 'all' for itself (the bench role is granted SET on that parameter) and
//     the statements it sent are read back from the private cluster's log (simple queries as
//     sent; extended ones with their logged parameters). Before the computations a copy of the
//     database is taken (CREATE DATABASE ... TEMPLATE), and the captured statements are
//     replayed there in the order sent, transaction statements included (what the session left
//     open is committed at the end, as the bench commits it when turning its logging off), so
//     the replay starts from the state the computation started from; the PIS/COFINS replay
//     follows the ICMS/IPI one on the same copy, as the computations follow each other.
//  5. The EFD ICMS/IPI and EFD Contribuições files of the month. Yardstick: COPY TO through
//     libpq of the period's documents and items and the taxpayer's participants, products and
//     units, plus writing as many bytes as the file to a file, without just-in-time
//     compilation, as the writers run. Each file is then checked (untimed) to hold every
//     document of the month: its C100 lines against the goods documents stored for the period
//     (models 01, 1B, 04, 55, and 65 in EFD ICMS/IPI; the establishment's in EFD ICMS/IPI, the
//     taxpayer's in EFD Contribuições), printed with the documents stored per source system and
//     extemporaneous flag, so that a shortfall shows which documents stayed out. The files are
//     written without the ECF records (the writers' option left off), so the Z reductions are
//     not counted.
//
// Each stage prints: wall time, this program's processor time (getrusage), the server's
// (utime + stime of the client backends of the bench database, from /proc), the program's peak
// memory during the stage (VmHWM, started again at the stage's start; where the kernel refuses,
// the process's peak since its start, and the figure says so) and its resident set at the
// stage's end (VmRSS), rows or lines per second, the yardstick and the ratio. Each run ends with
// its summary; with more than one repetition, the end prints per stage the median of the runs
// with their lowest and highest: wall time, ratio to each yardstick, rows or lines per second,
// peak memory, and the growth over the tenth (time at the size over time at the tenth of the
// same repetition).
//
//   mes_em_escala [--linhas-erp N] [--nfe N] [--repeticoes N] [--sem-decimo] [--manter-efd PASTA]
//                 [--importadores N] [--analisar]
//       N ERP lines (1,000,000), N received NF-e (20,000), the whole cycle N times (1), each
//       time on fresh clusters, the tenth before the size; --sem-decimo skips the tenth;
//       --manter-efd keeps each EFD file written in PASTA (named by file kind and size), so that
//       two builds' files can be compared byte for byte; --importadores: the importers of the
//       NF-e folder run (the window's, TImportaXmlNfe::ImportadoresPadrao).
//
// With LEDRAVON_BENCH_PG_CONF="shared_preload_libraries=pg_stat_statements;
// pg_stat_statements.track=all;pg_stat_statements.track_planning=on" and
// LEDRAVON_BENCH_INSTRUCOES=PASTA, the statements of the ERP import, of the received and the
// staged NF-e stages, of each computation and of each EFD file (calls, execution and planning
// times, plans, rows, shared and temporary blocks) go to PASTA/<run>-erp.tsv,
// PASTA/<run>-nfe.tsv, PASTA/<run>-encenadas.tsv, PASTA/<run>-icms-ipi.tsv,
// PASTA/<run>-pis-cofins.tsv and PASTA/<run>-efd<layout>.tsv (efd020, efd006...), costliest
// first. A cursor's statement is listed by its DECLARE, without the time the server spends
// reading its rows out when the cursor is kept past its transaction.
//
// Each size runs on a private cluster of its own in the temporary folder, as a new installation
// runs its first month: the server as created, its own autovacuum the only analysis between the
// stages, so that a stage whose statements need statistics it does not take itself shows it.
// --analisar vacuums and analyses the whole database before each stage instead (the figures of
// a database whose statistics are always current).
//
// Runs on private clusters of its own in the temporary folder. Exit code 2 when a stage fails,
// and when an EFD file leaves documents of the month out: the run that found it still ends with
// its summary, and no later run starts.

#include <libpq-fe.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "BancoBench.h"
#include "GeradoresMes.h"
#include "MedidaEtapa.h"
#include "ReproducaoSql.h"
#include "U_ApuraEFDContribuicoes.h"
#include "U_ApuraEFDFiscal.h"
#include "U_ClasseNegocio.h"
#include "U_ConexaoServidorDBO.h"
#include "U_DM_Dados.h"
#include "U_ExportaSPED.h"
#include "U_ImportaExportaFiscal.h"
#include "U_ImportaXmlNfe.h"
#include "U_IntegracaoStaging.h"
#include "U_LayoutBase.h"
#include "U_TiposFiscais.h"

namespace {

using namespace MedidaEtapa;
using namespace ReproducaoSql;

const QString kContribMes = QStringLiteral("43612345000109");
constexpr int kItensNfe = 10;
constexpr int kFornecedoresMes = 50;
const QString kFornecedorEncenado = QStringLiteral("45111222000133");

// ------------------------------------------------------------------ COPY yardsticks

// The taxpayer's row counts of every table holding a taxpayer column.
std::map<QString, qint64> Contagens(PGconn* pq) {
    std::map<QString, qint64> m;
    for (const QStringList& t :
         Linhas(pq, QStringLiteral("select c.table_name from information_schema.columns c join "
                                   "information_schema.tables t using (table_schema, table_name) "
                                   "where c.table_schema = 'public' and c.column_name = "
                                   "'cod_fcontribuinte' and t.table_type = 'BASE TABLE' and "
                                   "c.table_name not like 'bench%' order by 1"))) {
        const auto n = Linhas(pq, QStringLiteral("select count(*) from %1 where cod_fcontribuinte "
                                                 "= '%2'")
                                      .arg(t[0], kContribMes));
        m[t[0]] = n[0][0].toLongLong();
    }
    return m;
}

// The rows a stage stored: of each table whose count grew, as many rows of the taxpayer, the
// last stored first (the stages only add to these tables, so those are the stage's rows).
struct TGravadas {
    std::vector<std::pair<QString, qint64>> Tabelas;
    qint64 Total = 0;
};

TGravadas Gravadas(const std::map<QString, qint64>& antes,
                   const std::map<QString, qint64>& depois) {
    TGravadas g;
    for (const auto& [t, n] : depois) {
        const auto a = antes.find(t);
        const qint64 d = n - (a == antes.end() ? 0 : a->second);
        if (d > 0) {
            g.Tabelas.emplace_back(t, d);
            g.Total += d;
        }
    }
    return g;
}

// The rows a stage stored, as CopiaDeVolta chooses them: of each table, those of the taxpayer
// last in the table (the tuple identifiers of a table the bench session alone writes to do not
// move while they are read out and deleted), the tables parents first.
std::vector<Bench::TLinhasCopia> LinhasDaEtapa(PGconn* pq, const TGravadas& g) {
    std::vector<QString> nomes;
    for (const auto& [t, n] : g.Tabelas)
        nomes.push_back(t);
    std::vector<Bench::TLinhasCopia> v;
    for (const QString& t : Bench::PaisPrimeiro(pq, nomes)) {
        const auto n = std::find_if(g.Tabelas.begin(), g.Tabelas.end(), [&](const auto& tn) {
                           return tn.first == t;
                       })->second;
        v.push_back({t, QStringLiteral("ctid = any(array(select ctid from %1 where "
                                       "cod_fcontribuinte = '%2' order by ctid desc limit %3))")
                            .arg(t, kContribMes)
                            .arg(n)});
    }
    return v;
}

// ------------------------------------------------------------------ the month

struct TTamanhoMes {
    int LinhasErp = 1000000;
    int Nfe = 20000;
    // Where the EFD files written are kept (empty: removed).
    QString PastaEfd;
    // Vacuum and analyse the database before each stage (otherwise only the server's own
    // autovacuum analyses it, as in a new installation).
    bool Analisar = false;
    int Importadores = TImportaXmlNfe::ImportadoresPadrao();
};

// What an EFD file holds of the month's documents: its C100 lines against the goods documents
// stored for the period.
struct TConferenciaEfd {
    QString Arquivo;
    qint64 NoArquivo = 0;
    qint64 Gravados = 0;
    // The documents stored, per source system and extemporaneous flag.
    QString Origens;
};

class TMes {
  public:
    TMes(const TTamanhoMes& t, const QString& passo) : t_(t), passo_(passo) {}

    // The counts of each EFD file written, in order.
    const std::vector<TConferenciaEfd>& Conferencias() const { return conferencias_; }

    std::vector<TEtapa> Rodar() {
        Anunciar(QStringLiteral("[%1] starting a private cluster").arg(passo_));
        banco_ = std::make_unique<TBancoBench>();
        pq_ = banco_->SessaoPq();
        conexao_ = std::make_unique<TConexaoServidorDBO>();
        banco_->Conectar(*conexao_);
        const QDate hoje = conexao_->PegarDataServidorBD();
        ini_ = QDate(hoje.year(), hoje.month(), 1).addMonths(-1);
        fim_ = ini_.addDays(ini_.daysInMonth() - 1);
        Cadastrar();
        std::vector<TEtapa> r;
        r.push_back(ImportarErp());
        r.push_back(ImportarNfe());
        r.push_back(IntegrarEncenadas());
        Apurar(r);
        r.push_back(Escrever(tpsIcmsIpi, QStringLiteral("EFD ICMS/IPI")));
        r.push_back(Escrever(tpsPisCofins, QStringLiteral("EFD Contribuições")));
        conexao_.reset();
        PQfinish(pq_);
        banco_.reset();
        return r;
    }

  private:
    // What the stages do not bring: the taxpayer (non-cumulative), the credit type and the
    // contribution code of the computations, the right of the bench's role to log its own
    // statements.
    void Cadastrar() {
        Bench::Executar(
            pq_, QStringLiteral(
                     "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, "
                     "cod_fuf, cod_fmunicipio, flg_inc_trib, flg_apro_cred, flg_tipo_cont, "
                     "cod_ajuste_icms, cnpj_licenca) values ('%1', 'Alvo', 'SP', 3550308, '1', "
                     "'1', '1', 'SP90090104', '%1');"
                     "insert into tab_ftipo_credito (cod_ftipo_credito, des_tipo_credito) values "
                     "(101, 'Alíquota Básica') on conflict do nothing;"
                     "insert into tab_fnat_cont_rec (cod_fnat_cont_rec, des_nat_cont_rec, "
                     "cod_finc_trib, cod_fcst_contrib, flg_find_apur) values (1, 'Básica', '1', "
                     "1, 'C') on conflict do nothing")
                     .arg(kContribMes));
        PGconn* admin = banco_->SessaoSuperusuario(banco_->Banco());
        Bench::Executar(
            admin,
            QStringLiteral("grant set on parameter log_statement, session_replication_role to %1")
                .arg(banco_->Papel()));
        PQfinish(admin);
    }

    QStringList TabelasErp() {
        TImportaExportaFiscal imp(conexao_.get());
        QStringList r;
        for (int t = int(tpfZQ01); t <= int(tpfZQ07); ++t) {
            if (t == int(tpfZQ0401))
                continue;
            auto o = TLayoutBase::CriarObjetoNegocio(imp.Layout(t)->ClasseObjeto(), conexao_.get());
            r << o->PegarNomeTabelaSQL().toLower();
        }
        return r;
    }

    // Before each stage: with --analisar the tables vacuumed and analysed; what that and the
    // stage's input files left dirty written out (a checkpoint, then the system's own), so that
    // the stage's time holds neither that write-back nor the I/O it would compete with.
    void Analisar() {
        if (t_.Analisar) {
            Bench::Executar(pq_, QStringLiteral("set client_min_messages = error"));
            Bench::Executar(pq_, QStringLiteral("vacuum analyze"));
        }
        PGconn* admin = banco_->SessaoSuperusuario(banco_->Banco());
        const auto fechar = qScopeGuard([admin] { PQfinish(admin); });
        Bench::Executar(admin, QStringLiteral("checkpoint"));
        ::sync();
    }

    // The rows stored since `antes`, stored again through COPY as the yardsticks: into their
    // own tables, and into bare copies of them.
    void Comparar(TEtapa& e, const std::map<QString, qint64>& antes) {
        Comparar(e, Gravadas(antes, Contagens(pq_)));
    }
    void Comparar(TEtapa& e, const TGravadas& g) {
        QStringList tabelas;
        for (const auto& [t, n] : g.Tabelas)
            tabelas << QStringLiteral("%1 %2").arg(t).arg(n);
        Anunciar(QStringLiteral("[%1]   yardstick: COPY of the %2 rows stored (%3) back into their "
                                "tables, with their foreign keys, indexes and checks (rolled "
                                "back), and into bare copies of them")
                     .arg(passo_)
                     .arg(g.Total)
                     .arg(tabelas.join(QStringLiteral(", "))));
        const Bench::TTemposCopia t = Bench::CopiaDeVolta(pq_, LinhasDaEtapa(pq_, g), {true, true});
        e.Base = t.Tabelas / 1000.0;
        e.BaseNua = t.Nua / 1000.0;
        e.NomeBase = QStringLiteral("COPY of %1 rows into their tables").arg(g.Total);
        Relatar(passo_, e);
    }

    TEtapa ImportarErp() {
        GeradoresMes::TArquivoErp a;
        a.Contribuinte = kContribMes;
        a.Mes = ini_;
        a.Linhas = t_.LinhasErp;
        // Per 100,000 lines: 1,000 participants, 1,000 products, 2,380 documents of 40 items,
        // and about 400 Z reductions for the rest (150 ECF units at a million lines).
        const auto parte = [&](int total) {
            return std::max(1, int(qint64(total) * t_.LinhasErp / 100000));
        };
        a.Participantes = parte(1000);
        a.Produtos = parte(1000);
        a.Documentos = parte(2380);
        a.Variado = true;
        Anunciar(QStringLiteral("[%1] ERP file: generating %2 lines").arg(passo_).arg(a.Linhas));
        {
            QFile f(pasta_.path() + QStringLiteral("/movto.txt"));
            if (!f.open(QIODevice::WriteOnly))
                throw EVorstalError(QStringLiteral("Não foi possível gravar o arquivo do bench."));
            GeradoresMes::ArquivoErp(
                a, [&f](const QString& l) { f.write((l + QStringLiteral("\r\n")).toLatin1()); });
        }
        const auto antes = Contagens(pq_);
        Analisar();
        Anunciar(QStringLiteral("[%1] ERP import of %2 lines").arg(passo_).arg(a.Linhas));
        ZerarInstrucoes();
        TCronometro c(pq_, QStringLiteral("ERP import"));
        {
            TZQConector conector;
            conector.SetConexaoServidor(conexao_.get());
            TImportaExportaFiscal imp(conexao_.get());
            imp.SetCaminhoArquivo(pasta_.path() + QLatin1Char('/'));
            imp.SetNomeArquivo(QStringLiteral("movto.txt"));
            imp.SetZQConector(&conector);
            imp.Setcnpj_licenca(kContribMes);
            imp.SetDataFimMesCompetencia(TDateTime::FromQDate(fim_));
            imp.ImportarArquivo();
            imp.Gravar();
            imp.GravarCod_Municipio();
        }
        TEtapa e = c.Parar(a.Linhas, QStringLiteral("lines"));
        GuardarInstrucoes(QStringLiteral("erp"));
        QFile::remove(pasta_.path() + QStringLiteral("/movto.txt"));
        // Every line is a row but the header and the trailer, and the establishment's is two
        // (with its history): a refused line would make the sizes differ in kind.
        const TGravadas g = Gravadas(antes, Contagens(pq_));
        if (g.Total != a.Linhas - 1)
            throw EVorstalError(QStringLiteral("A importação do ERP gravou %1 linhas, e o arquivo "
                                               "de %2 linhas deveria dar %3: veja o log de "
                                               "integração.")
                                    .arg(g.Total)
                                    .arg(a.Linhas)
                                    .arg(a.Linhas - 1));
        Comparar(e, g);
        return e;
    }

    // The suppliers of the received NF-e, their products tied to the taxpayer's, one earlier
    // entry of each product (the last entry the import looks up, which gives the entry CFOP and
    // CST of the supplier's: ST items bought under 1403/060) and the supplier and products of
    // the staged NF-e.
    void CadastrarFornecedores() {
        Bench::Executar(pq_,
                        GeradoresMes::SqlFornecedoresNfe(kContribMes, kFornecedoresMes, kItensNfe));
        const QString anterior = ini_.addMonths(-1).toString(Qt::ISODate);
        Bench::Executar(
            pq_,
            QStringLiteral(
                "insert into tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
                "nom_participante, cod_fpais, cod_fmunicipio, end_logr_participante, "
                "end_num_participante, end_bairro_participante, cnpj_licenca) values ('%1', "
                "'%4', 'Fornecedor', 1058, 3550308, 'RUA F', '10', 'CENTRO', '%1');"
                "insert into tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
                "und_produto, cod_ftipo_ativ_item, cod_fncm, cod_ftipi, cnpj_licenca) select "
                "'%1', 'PRD' || p, 'Produto ' || p, 'UN', 0, '77000000', 0, '%1' from "
                "generate_series(1, %2 + 1) p;"
                "select setval('seq_fdocto_fiscal', greatest((select max(cod_fdocto_fiscal) from "
                "tab_fdocto_fiscal), 0)::bigint + 1000000);"
                "insert into tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
                "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
                "chv_escrita, flg_emitente, cod_fmodelo, cod_fsituacao, num_serie, "
                "num_docto_fiscal, dta_docto_fiscal, dta_ent_sai_exec_serv, cnpj_licenca) "
                "select '%1', '%1', nextval('seq_fdocto_fiscal'), '2', f.cnpj, 'VOLMERIK  ', "
                "to_char(date '%3', 'YYYYMM')::int, '1', '55', '00', '1', 900000 + f.num, "
                "date '%3', date '%3', '%1' from bench_fornecedor f")
                .arg(kContribMes)
                .arg(kItensNfe - 1)
                .arg(anterior, kFornecedorEncenado));
        Bench::Executar(
            pq_, GeradoresMes::SqlItensEntradas(
                     kContribMes, kItensNfe, QStringLiteral("d.num_docto_fiscal >= 900000"), true));
    }

    TEtapa ImportarNfe() {
        CadastrarFornecedores();
        const QString pasta = pasta_.path() + QStringLiteral("/nfe");
        Anunciar(QStringLiteral("[%1] received NF-e: writing %2 XML files of %3 items")
                     .arg(passo_)
                     .arg(t_.Nfe)
                     .arg(kItensNfe));
        QDir().mkpath(pasta);
        for (int n = 1; n <= t_.Nfe; ++n) {
            GeradoresMes::TNfeRecebida nfe;
            nfe.Numero = n;
            nfe.Emissao = ini_.addDays((n - 1) % std::min(28, ini_.daysInMonth()));
            nfe.Emitente = GeradoresMes::CnpjNumero(55, n % kFornecedoresMes);
            nfe.Destinatario = kContribMes;
            nfe.Itens = kItensNfe;
            nfe.Variado = true;
            QFile f(pasta + QStringLiteral("/nfe%1.xml").arg(n, 6, 10, QLatin1Char('0')));
            if (!f.open(QIODevice::WriteOnly))
                throw EVorstalError(QStringLiteral("Não foi possível gravar ") + f.fileName());
            f.write(GeradoresMes::NfeRecebida(nfe).toUtf8());
        }
        const auto antes = Contagens(pq_);
        Analisar();
        Anunciar(QStringLiteral("[%1] received NF-e: batch import with the automatic integration "
                                "of %2 files")
                     .arg(passo_)
                     .arg(t_.Nfe));
        ZerarInstrucoes();
        TCronometro c(pq_, QStringLiteral("NF-e import + integration"));
        {
            TImportaXmlNfe importador(conexao_.get());
            importador.SetCnpjLicenca(kContribMes);
            importador.SetContribuinte(kContribMes);
            importador.CarregarEstabelecimentos();
            importador.SetDT_Padrao(TDateTime::FromQDate(fim_));
            importador.CriarDataSetDataMaxMin();
            importador.SetImportadores(t_.Importadores);
            importador.ImportaPastaXml(pasta);
        }
        TEtapa e = c.Parar(t_.Nfe, QStringLiteral("NF-e"));
        GuardarInstrucoes(QStringLiteral("nfe"));
        QDir(pasta).removeRecursively();
        const auto n = Linhas(pq_, QStringLiteral("select (select count(*) from tab_fdocto_fiscal "
                                                  "where chv_nfe is not null), (select count(*) "
                                                  "from tab_edocto_fiscal)"));
        Anunciar(
            QStringLiteral("[%1]   %2 NF-e booked, %3 left staged").arg(passo_, n[0][0], n[0][1]));
        Pendencias();
        Comparar(e, antes);
        return e;
    }

    TEtapa IntegrarEncenadas() {
        Bench::Executar(pq_, QStringLiteral("delete from tab_edocto_fiscal_item; delete from "
                                            "tab_edocto_fiscal"));
        Anunciar(QStringLiteral("[%1] staged NF-e: staging %2 NF-e of %3 items")
                     .arg(passo_)
                     .arg(t_.Nfe)
                     .arg(kItensNfe));
        for (int n = 1; n <= t_.Nfe; ++n) {
            GeradoresMes::TNfeEncenada e;
            e.Contribuinte = kContribMes;
            e.Estabelecimento = kContribMes;
            e.Fornecedor = kFornecedorEncenado;
            e.Emissao = ini_.addDays((n - 1) % std::min(27, ini_.daysInMonth() - 1));
            e.Numero = n;
            e.Itens = kItensNfe;
            GeradoresMes::EncenarNfe(*conexao_, e);
        }
        conexao_->CommitTransaction();
        Bench::Executar(pq_,
                        QStringLiteral("update tab_edocto_fiscal set flg_status_integracao = '2', "
                                       "des_log_msg = null; update tab_edocto_fiscal_item set "
                                       "des_log_msg = null"));
        const auto antes = Contagens(pq_);
        Analisar();
        Anunciar(QStringLiteral("[%1] staged NF-e: integration of %2 staged NF-e")
                     .arg(passo_)
                     .arg(t_.Nfe));
        ZerarInstrucoes();
        TCronometro c(pq_, QStringLiteral("staged NF-e integration"));
        {
            auto objeto = TClasseNegocio::Novo<TEDoctoFiscal>(conexao_.get());
            objeto->Setcnpj_licenca(kContribMes);
            objeto->cod_fcontribuinte = kContribMes;
            TIntegracaoStaging integracao(conexao_.get(), objeto.get(), TProgressoIntegracao{});
            integracao.ValidarNotas();
        }
        TEtapa e = c.Parar(t_.Nfe, QStringLiteral("NF-e"));
        GuardarInstrucoes(QStringLiteral("encenadas"));
        const auto n = Linhas(pq_, QStringLiteral("select count(*) from tab_edocto_fiscal"));
        Anunciar(QStringLiteral("[%1]   %2 left staged").arg(passo_, n[0][0]));
        Pendencias();
        Comparar(e, antes);
        return e;
    }

    // LEDRAVON_BENCH_INSTRUCOES=PASTA (with pg_stat_statements preloaded through
    // LEDRAVON_BENCH_PG_CONF): the statements of a stage with their calls, times, rows and
    // blocks are written to PASTA/<step>-<stage>.tsv before the cluster goes.
    static QString PastaInstrucoes() { return qEnvironmentVariable("LEDRAVON_BENCH_INSTRUCOES"); }
    void ZerarInstrucoes() {
        if (PastaInstrucoes().isEmpty())
            return;
        // The extension and its reset are the cluster's superuser's.
        PGconn* admin = banco_->SessaoSuperusuario(banco_->Banco());
        const auto fechar = qScopeGuard([admin] { PQfinish(admin); });
        Bench::Exigir(admin, "create extension if not exists pg_stat_statements");
        Bench::Exigir(admin, QStringLiteral("grant pg_read_all_stats to %1")
                                 .arg(banco_->Papel())
                                 .toUtf8()
                                 .constData());
        Bench::Exigir(admin, "select pg_stat_statements_reset()");
    }
    void GuardarInstrucoes(const QString& etapa) {
        const QString pasta = PastaInstrucoes();
        if (pasta.isEmpty())
            return;
        QDir().mkpath(pasta);
        QFile f(pasta +
                QStringLiteral("/%1-%2.tsv")
                    .arg(QString(passo_).replace(QLatin1Char('/'), QLatin1Char('_')), etapa));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
            throw EVorstalError(QStringLiteral("Não foi possível gravar ") + f.fileName());
        f.write("total_ms\tcalls\texec_ms\tplan_ms\tplans\trows\thit\tread\ttemp_written\tquery\n");
        for (const QStringList& l : Linhas(
                 pq_, QStringLiteral("select round((total_exec_time + total_plan_time)::numeric, "
                                     "1), calls, round(total_exec_time::numeric, 1), "
                                     "round(total_plan_time::numeric, 1), plans, rows, "
                                     "shared_blks_hit, shared_blks_read, temp_blks_written, "
                                     "regexp_replace(query, '\\s+', ' ', 'g') from "
                                     "pg_stat_statements order by 1 desc")))
            f.write((l.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8());
    }

    // Why documents were left staged: the first messages of their logs, with their counts.
    void Pendencias() {
        for (const QStringList& l :
             Linhas(pq_,
                    QStringLiteral("select count(*), left(coalesce(d.des_log_msg, i.des_log_msg), "
                                   "300) from tab_edocto_fiscal d left join "
                                   "tab_edocto_fiscal_item i using (cod_edocto_fiscal) group by "
                                   "2 order by 1 desc limit 5")))
            Anunciar(QStringLiteral("[%1]     %2 x %3").arg(passo_, l[0], l[1]));
    }

    // Runs the computation with its statements logged; the statements it sent.
    std::vector<TInstrucao> ApurarCapturando(TEtapa& e, qint64 itens,
                                             const std::function<void()>& apurar) {
        const QString log =
            banco_->Socket().section(QLatin1Char('/'), 0, -2) + QStringLiteral("/servidor.log");
        TClientDataSet pid;
        conexao_->AbrirSQL(QStringLiteral("select pg_backend_pid()"), pid);
        const qint64 backend = pid.Fields(0)->AsInteger();
        conexao_->ExecutarSQL(QStringLiteral("SET log_statement = 'all'"));
        conexao_->CommitTransaction();
        const qint64 inicio = QFileInfo(log).size();
        TCronometro c(pq_, e.Nome);
        apurar();
        e = c.Parar(itens, QStringLiteral("items of the month"));
        conexao_->ExecutarSQL(QStringLiteral("SET log_statement = 'none'"));
        conexao_->CommitTransaction();
        return Capturadas(log, inicio, backend);
    }

    void Apurar(std::vector<TEtapa>& r) {
        Analisar();
        const auto itens = Linhas(
            pq_,
            QStringLiteral("select count(*), count(*) filter (where vlr_icms_st > 0), count(*) "
                           "filter (where vlr_ipi > 0), count(*) filter (where "
                           "vlr_difal_dest > 0), count(*) filter (where cod_fcst_pis between "
                           "50 and 66) from tab_fdocto_fiscal_item where cod_fcontribuinte = "
                           "'%1' and chv_escrita = %2")
                .arg(kContribMes, ini_.toString(QStringLiteral("yyyyMM"))));
        Anunciar(QStringLiteral("[%1] the month's items: %2, with ICMS-ST %3, IPI %4, DIFAL %5, "
                                "PIS/COFINS credit CSTs %6")
                     .arg(passo_, itens[0][0], itens[0][1], itens[0][2], itens[0][3], itens[0][4]));
        // The state the computations start from, copied for the replay.
        Anunciar(
            QStringLiteral("[%1] computations: copying the database for the replay").arg(passo_));
        conexao_->FecharConexao();
        PQfinish(pq_);
        {
            PGconn* admin = banco_->SessaoSuperusuario(QStringLiteral("postgres"));
            Bench::Executar(
                admin,
                QStringLiteral("create database bench_replay template %1").arg(banco_->Banco()));
            PQfinish(admin);
        }
        pq_ = banco_->SessaoPq();
        conexao_->AbrirConexao();
        PGconn* replay =
            PQconnectdb(BancoPrivado::ConnInfo(banco_->Socket(), QStringLiteral("bench_replay"),
                                               banco_->Papel())
                            .toUtf8()
                            .constData());
        if (PQstatus(replay) != CONNECTION_OK)
            throw EVorstalDBError(QString::fromUtf8(PQerrorMessage(replay)));
        Bench::Executar(replay, QStringLiteral("set search_path = public, oracle"));

        const struct {
            QString nome;
            QString etapa;
            std::function<void()> apurar;
        } apuracoes[] = {
            {QStringLiteral("ICMS/IPI computation"), QStringLiteral("icms-ipi"),
             [&] {
                 TApuraEFDFiscal a(kContribMes, kContribMes, ini_, fim_, conexao_.get());
                 a.Processar();
             }},
            {QStringLiteral("PIS/COFINS computation"), QStringLiteral("pis-cofins"),
             [&] {
                 TApuraEFDContribuicoes a(kContribMes, ini_, fim_, conexao_.get());
                 a.Processar();
             }},
        };
        for (const auto& a : apuracoes) {
            Anunciar(QStringLiteral("[%1] %2 of %3")
                         .arg(passo_, a.nome, ini_.toString(QStringLiteral("MM/yyyy"))));
            TEtapa e;
            e.Nome = a.nome;
            ZerarInstrucoes();
            const auto instrucoes = ApurarCapturando(e, itens[0][0].toLongLong(), a.apurar);
            GuardarInstrucoes(a.etapa);
            Anunciar(QStringLiteral("[%1]   yardstick: replaying the %2 statements captured on "
                                    "the copy through bare libpq")
                         .arg(passo_)
                         .arg(instrucoes.size()));
            int falhas = 0;
            e.Base = Bench::Cronometrar([&] { falhas = Reproduzir(replay, instrucoes); }) / 1000.0;
            e.NomeBase = QStringLiteral("bare libpq replay of %1 statements (%2 failed)")
                             .arg(instrucoes.size())
                             .arg(falhas);
            Relatar(passo_, e);
            r.push_back(e);
        }
        PQfinish(replay);
        // What the user records after the computation (untimed): the obligations of the ICMS-ST
        // to pay to each other state, due the ninth of the next month.
        Bench::Executar(
            pq_, QStringLiteral(
                     "insert into tab_ficms_recolhimento (cod_fcontribuinte, "
                     "cod_festabelecimento, num_icms_recolhimento, flg_ind_oper, cod_fuf, "
                     "dta_competencia, cod_ficms_obrig_rec, vlr_icms_recolhimento, dta_vencto, "
                     "cod_receita, cnpj_licenca) select sa.cod_fcontribuinte, "
                     "sa.cod_festabelecimento, nextval('seq_ficms_recolhimento'), '1', "
                     "sa.cod_fuf, sa.dta_ini_escrita, '999', coalesce(sa.vlr_icms_recol_st, 0) + "
                     "coalesce(sa.vlr_deb_esp_st, 0), date '%2', '100099', '%1' from "
                     "tab_ficms_st_apur sa where sa.cod_fcontribuinte = '%1' and "
                     "sa.dta_ini_escrita = date '%3' and coalesce(sa.vlr_icms_recol_st, 0) + "
                     "coalesce(sa.vlr_deb_esp_st, 0) > 0")
                     .arg(kContribMes, ini_.addMonths(1).addDays(8).toString(Qt::ISODate),
                          ini_.toString(Qt::ISODate)));
    }

    // The file in the layout in force for the month, which the driver takes from the table of
    // versions.
    TEtapa Escrever(TTipoProcessamentoSPED tipo, const QString& nome) {
        Analisar();
        ZerarInstrucoes();
        const QString arquivo = pasta_.path() + QStringLiteral("/efd.txt");
        Anunciar(QStringLiteral("[%1] %2 file of %3")
                     .arg(passo_, nome, ini_.toString(QStringLiteral("MM/yyyy"))));
        TCronometro c(pq_, nome + QStringLiteral(" writing"));
        qint64 linhas = 0;
        QString versao;
        {
            TExportaSPED d(conexao_.get());
            d.SetCaminhoArquivo(pasta_.path() + QLatin1Char('/'));
            d.SetNomeArquivo(QStringLiteral("efd.txt"));
            d.Setcnpj_licenca(kContribMes);
            d.TipoProcessamentoSPED = tipo;
            d.DataInicial = ini_;
            d.DataFinal = fim_;
            d.CodContribuinte = kContribMes;
            d.CodEstabelecimento = tipo == tpsIcmsIpi ? kContribMes : QString();
            d.CodContabilista = QStringLiteral("12345678901");
            d.ExportarArquivo();
            linhas = d.LinhasGravadas();
            versao = d.Versao;
        }
        TEtapa e = c.Parar(linhas, QStringLiteral("lines"));
        Anunciar(QStringLiteral("[%1]   written in layout %2").arg(passo_, versao));
        GuardarInstrucoes(QStringLiteral("efd") + versao);
        const qint64 bytes = QFileInfo(arquivo).size();
        if (!t_.PastaEfd.isEmpty()) {
            const QString destino = QStringLiteral("%1/%2_%3.txt")
                                        .arg(t_.PastaEfd, versao, QString(passo_).remove(u'/'));
            QFile::remove(destino);
            QFile::copy(arquivo, destino);
        }
        ConferirDocumentos(tipo, nome, arquivo);
        QFile::remove(arquivo);
        Anunciar(QStringLiteral("[%1]   yardstick: COPY TO of the period's documents, items and "
                                "registers, and writing %2 bytes")
                     .arg(passo_)
                     .arg(bytes));
        const QString periodo =
            QStringLiteral(
                "cod_fcontribuinte = '%1' and dta_ent_sai_exec_serv between '%2' and "
                "'%3'")
                .arg(kContribMes, ini_.toString(Qt::ISODate), fim_.toString(Qt::ISODate));
        const QStringList consultas = {
            QStringLiteral("select * from tab_fdocto_fiscal where ") + periodo,
            QStringLiteral("select i.* from tab_fdocto_fiscal_item i join tab_fdocto_fiscal d "
                           "using (cod_fcontribuinte, cod_festabelecimento, cod_fdocto_fiscal, "
                           "flg_docto_fiscal) where d.") +
                QString(periodo).replace(QLatin1String(" and dta_"), QLatin1String(" and d.dta_")),
            QStringLiteral("select * from tab_fparticipante where cod_fcontribuinte = '%1'")
                .arg(kContribMes),
            QStringLiteral("select * from tab_fproduto where cod_fcontribuinte = '%1'")
                .arg(kContribMes),
            QStringLiteral("select * from tab_funidade where cod_fcontribuinte = '%1'")
                .arg(kContribMes)};
        // The writers run without just-in-time compilation, so their yardstick does too: a
        // compilation of the item query would only slow the yardstick down.
        Bench::Executar(pq_, QStringLiteral("set jit = off"));
        e.Base = Bench::Cronometrar([&] {
                     for (const QString& q : consultas)
                         Bench::CopiarPara(pq_, q, nullptr);
                     QFile f(arquivo);
                     f.open(QIODevice::WriteOnly);
                     const QByteArray bloco(1 << 16, 'x');
                     for (qint64 feito = 0; feito < bytes; feito += bloco.size())
                         f.write(bloco.constData(), std::min<qint64>(bloco.size(), bytes - feito));
                 }) /
                 1000.0;
        QFile::remove(arquivo);
        e.NomeBase = QStringLiteral("COPY TO + writing the bytes");
        Relatar(passo_, e);
        return e;
    }

    // The file's C100 lines, counted as written, against the goods documents stored for the
    // period (untimed). The Z reductions stay out of the count: the files are written without
    // the ECF records (the writers' option the bench leaves off).
    void ConferirDocumentos(TTipoProcessamentoSPED tipo, const QString& nome,
                            const QString& arquivo) {
        TConferenciaEfd c{nome, 0, 0, QString()};
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            throw EVorstalError(QStringLiteral("Não foi possível ler o arquivo ") + arquivo);
        while (!f.atEnd())
            if (f.readLine().startsWith("|C100|"))
                ++c.NoArquivo;
        const QString estab =
            tipo == tpsIcmsIpi ? QStringLiteral(" and cod_festabelecimento = '%1'").arg(kContribMes)
                               : QString();
        const QString modelos = tipo == tpsIcmsIpi ? QStringLiteral("'01', '1B', '04', '55', '65'")
                                                   : QStringLiteral("'01', '1B', '04', '55'");
        QStringList origens;
        for (const QStringList& l :
             Linhas(pq_, QStringLiteral(
                             "select cod_fsistema, coalesce(flg_docto_extemporaneo, ''), "
                             "count(*) from tab_fdocto_fiscal where cod_fcontribuinte = '%1'%2 "
                             "and cod_fmodelo in (%3) and coalesce(dta_ent_sai_exec_serv, "
                             "dta_docto_fiscal) between '%4' and '%5' group by 1, 2 order by 1, 2")
                             .arg(kContribMes, estab, modelos, ini_.toString(Qt::ISODate),
                                  fim_.toString(Qt::ISODate)))) {
            c.Gravados += l[2].toLongLong();
            origens << QStringLiteral("%1 '%2' %3").arg(l[0].trimmed(), l[1], l[2]);
        }
        c.Origens = origens.join(QStringLiteral(", "));
        Anunciar(QStringLiteral("[%1]   C100 lines: %2 of the %3 goods documents (models %4) "
                                "stored for the period, by source system and extemporaneous "
                                "flag: %5%6")
                     .arg(passo_)
                     .arg(c.NoArquivo)
                     .arg(c.Gravados)
                     .arg(modelos, c.Origens,
                          c.NoArquivo == c.Gravados
                              ? QString()
                              : QStringLiteral(" -- %1 MISSING").arg(c.Gravados - c.NoArquivo)));
        conferencias_.push_back(c);
    }

    TTamanhoMes t_;
    QString passo_;
    std::vector<TConferenciaEfd> conferencias_;
    std::unique_ptr<TBancoBench> banco_;
    std::unique_ptr<TConexaoServidorDBO> conexao_;
    PGconn* pq_ = nullptr;
    QTemporaryDir pasta_;
    QDate ini_;
    QDate fim_;
};

// Prints the documents each EFD file of a run holds against those stored for the month; returns
// the failures, one message each (none when every file holds them all).
QStringList ResumoDocumentos(const std::vector<TConferenciaEfd>& conferencias,
                             const QString& passo) {
    QStringList faltas;
    std::printf("  documents of the month in the EFD files [%s]:\n", passo.toUtf8().constData());
    for (const TConferenciaEfd& c : conferencias) {
        std::printf("    %s C100 %lld of %lld documents%s\n",
                    c.Arquivo.leftJustified(18).toUtf8().constData(),
                    static_cast<long long>(c.NoArquivo), static_cast<long long>(c.Gravados),
                    c.NoArquivo == c.Gravados ? "" : " MISSING");
        if (c.NoArquivo != c.Gravados)
            faltas << QStringLiteral(
                          "[%1] O arquivo %2 tem %3 linhas C100 para %4 documentos "
                          "gravados no período (%5 de diferença); gravados por sistema "
                          "de origem e flg_docto_extemporaneo: %6.")
                          .arg(passo, c.Arquivo)
                          .arg(c.NoArquivo)
                          .arg(c.Gravados)
                          .arg(c.Gravados - c.NoArquivo)
                          .arg(c.Origens);
    }
    std::fflush(stdout);
    return faltas;
}

// The stages of one run, one line each, with the growth over the run at the tenth when there is
// one.
void ResumoRodada(const TTamanhoMes& tamanho, const std::vector<TEtapa>& cheio,
                  const std::vector<TEtapa>& pequeno, const QString& rotulo) {
    std::printf("\nsummary%s (%d ERP lines, %d NF-e; load %s)\n", rotulo.toUtf8().constData(),
                tamanho.LinhasErp, tamanho.Nfe, CargaMes().toUtf8().constData());
    for (std::size_t i = 0; i < cheio.size(); ++i) {
        const TEtapa& e = cheio[i];
        std::printf("  %s %8.2f s, ratio %.2f to its yardstick",
                    e.Nome.leftJustified(28).toUtf8().constData(), e.Parede,
                    Bench::Razao(e.Parede, e.Base));
        if (e.BaseNua > 0)
            std::printf(" (%.2f to the bare copy)", e.Parede / e.BaseNua);
        std::printf(", peak %ld MB", e.Pico / 1024);
        if (i < pequeno.size() && pequeno[i].Parede > 0)
            std::printf(", growth %.2fx over the tenth (%.2f s)", e.Parede / pequeno[i].Parede,
                        pequeno[i].Parede);
        std::printf("\n");
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TTamanhoMes tamanho;
    bool decimo = true;
    int repeticoes = 1;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--linhas-erp") && i + 1 < args.size())
            tamanho.LinhasErp = std::max(1000, args[++i].toInt());
        else if (args[i] == QLatin1String("--nfe") && i + 1 < args.size())
            tamanho.Nfe = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--repeticoes") && i + 1 < args.size())
            repeticoes = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--sem-decimo"))
            decimo = false;
        else if (args[i] == QLatin1String("--manter-efd") && i + 1 < args.size())
            tamanho.PastaEfd = args[++i];
        else if (args[i] == QLatin1String("--importadores") && i + 1 < args.size())
            tamanho.Importadores = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--analisar"))
            tamanho.Analisar = true;
        else {
            std::fprintf(stderr,
                         "uso: mes_em_escala [--linhas-erp N] [--nfe N] [--repeticoes N] "
                         "[--sem-decimo] [--manter-efd PASTA] [--importadores N] "
                         "[--analisar]\n");
            return 2;
        }
    }
    TTamanhoMes umDecimo = tamanho;
    umDecimo.LinhasErp = std::max(1000, tamanho.LinhasErp / 10);
    umDecimo.Nfe = std::max(1, tamanho.Nfe / 10);
    Anunciar(QStringLiteral("month bench: %1 ERP lines, %2 NF-e, %3 run(s)%4; %5")
                 .arg(tamanho.LinhasErp)
                 .arg(tamanho.Nfe)
                 .arg(repeticoes)
                 .arg(decimo
                          ? QStringLiteral(", each after a run at a tenth (%1 ERP lines, %2 NF-e)")
                                .arg(umDecimo.LinhasErp)
                                .arg(umDecimo.Nfe)
                          : QStringLiteral(", no run at a tenth"))
                 .arg(tamanho.Analisar ? QStringLiteral("the database analysed before each stage")
                                       : QStringLiteral("statistics left to the server, as a new "
                                                        "installation's")));
    try {
        std::vector<std::vector<TEtapa>> pequenos;
        std::vector<std::vector<TEtapa>> cheios;
        for (int r = 1; r <= repeticoes; ++r) {
            const QString sufixo =
                repeticoes > 1 ? QStringLiteral(" %1/%2").arg(r).arg(repeticoes) : QString();
            // A run whose files leave documents out ends the bench once it has its summary.
            const auto falhar = [](const QStringList& faltas) {
                for (const QString& f : faltas)
                    std::fprintf(stderr, "%s\n", f.toUtf8().constData());
                return 2;
            };
            std::vector<TEtapa> pequeno;
            if (decimo) {
                const QString passo = QStringLiteral("1/10") + sufixo;
                TMes mes(umDecimo, passo);
                pequeno = mes.Rodar();
                pequenos.push_back(pequeno);
                const QStringList faltas = ResumoDocumentos(mes.Conferencias(), passo);
                if (!faltas.isEmpty()) {
                    ResumoRodada(umDecimo, pequeno, {}, QStringLiteral(" of the tenth") + sufixo);
                    return falhar(faltas);
                }
            }
            const QString passo = QStringLiteral("full") + sufixo;
            TMes mes(tamanho, passo);
            cheios.push_back(mes.Rodar());
            ResumoRodada(tamanho, cheios.back(), pequeno,
                         repeticoes > 1 ? QStringLiteral(" of run %1/%2").arg(r).arg(repeticoes)
                                        : QString());
            const QStringList faltas = ResumoDocumentos(mes.Conferencias(), passo);
            if (!faltas.isEmpty())
                return falhar(faltas);
        }
        if (repeticoes > 1) {
            std::printf("\nmedians of %d runs (lowest-highest), %d ERP lines, %d NF-e%s; load %s\n",
                        repeticoes, tamanho.LinhasErp, tamanho.Nfe,
                        decimo ? "; the tenth ran once per run" : "",
                        CargaMes().toUtf8().constData());
            Resumir(cheios, pequenos);
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", MensagemExcecao(e).toUtf8().constData());
        return 2;
    }
}
