// A month stored on a database nothing has analysed yet, as a new installation stores its first:
// an ERP integration file, received NF-e through the folder import with the automatic
// integration, then staged NF-e through the integration run. The statements each path runs over
// the month are explained as run (EXPLAIN ANALYZE on a session of its own, rolled back), once
// their rows are stored and the path took whatever statistics it takes: no node of their plans
// may read the month's rows more than a few times over, as a nested loop that reads the month
// again for each item (or each document) does, and the split of one received NF-e booked may
// read no more than that document's items, planned for its values or kept for the session, nor
// may the read of the items of a staged NF-e the run books, on the plan the session keeps.

#include <libpq-fe.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <memory>

#include "ConexaoCaminhoTeste.h"
#include "GeradoresMes.h"
#include "PastaTemporaria.h"
#include "TesteArquivoErp.h"
#include "TesteBanco.h"
#include "U_ClasseNegocioFilho.h"
#include "U_DoctoFiscal.h"
#include "U_EDoctoFiscal.h"
#include "U_EDoctoFiscalResumido.h"
#include "U_ImportaXmlNfe.h"
#include "U_IntegracaoStaging.h"
#include "U_ListaFilhos.h"
#include "U_PartesIcmsEncenadas.h"
#include "ValorConsulta.h"
#include "VariavelDeAmbiente.h"

namespace MesSemEstatisticasTeste {

const QString kContribuinte = QStringLiteral("43612345000109");
const QString kFornecedorEncenado = QStringLiteral("45111222000133");
constexpr int kItensNfe = 10;
constexpr int kFornecedores = 5;
constexpr int kNfe = 120;

// The rows a plan's nodes read: per node, the rows it returned and those its filters dropped,
// over all its loops; the largest, and the node that read them.
struct TLeitura {
    double Linhas = 0;
    QString No;
};

// Registers named in Fora (read by a small table's own plan) are left out.
void MaiorLeitura(const QJsonObject& No, TLeitura& Maior, const QStringList& Fora = {}) {
    for (const QJsonValue& filho : No.value(QStringLiteral("Plans")).toArray())
        MaiorLeitura(filho.toObject(), Maior, Fora);
    if (Fora.contains(No.value(QStringLiteral("Relation Name")).toString()))
        return;
    const double lacos = No.value(QStringLiteral("Actual Loops")).toDouble(1);
    double linhas = No.value(QStringLiteral("Actual Rows")).toDouble();
    for (const char* removidas :
         {"Rows Removed by Filter", "Rows Removed by Join Filter", "Rows Removed by Index Recheck"})
        linhas += No.value(QLatin1String(removidas)).toDouble();
    if (linhas * lacos > Maior.Linhas)
        Maior = {linhas * lacos, No.value(QStringLiteral("Node Type")).toString() +
                                     QLatin1Char(' ') +
                                     No.value(QStringLiteral("Relation Name")).toString()};
}

class MesSemEstatisticas : public ::testing::Test {
  protected:
    void SetUp() override {
        app_ = std::make_unique<VariavelDeAmbiente>("LEDRAVON_APP_DIR", pasta_.Caminho());
        c_ = ConexaoCaminhoTeste::NovaConexao(QStringLiteral("DBO"));
        pq_ = PQconnectdb(TesteBanco::ConnInfo().toUtf8().constData());
        ASSERT_EQ(PQstatus(pq_), CONNECTION_OK) << PQerrorMessage(pq_);
        const QDate hoje = QDate::currentDate();
        ini_ = QDate(hoje.year(), hoje.month(), 1).addMonths(-1);
        fim_ = ini_.addDays(ini_.daysInMonth() - 1);
        TesteBanco::Executar(
            QStringLiteral("insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, "
                           "flg_inc_trib, flg_apro_cred, flg_tipo_cont, cod_ajuste_icms, "
                           "cnpj_licenca) values ('%1', 'Alvo', '1', '1', '1', 'SP90090104', "
                           "'%1')")
                .arg(kContribuinte));
    }
    void TearDown() override {
        c_.reset();
        PQfinish(pq_);
        // The suite's copy of the database goes with the month it holds.
        TesteBanco::Descartar();
    }

    // The text of the query's only cell.
    QString Valor(const QString& Sql) { return ValorConsulta(pq_, Sql); }
    void Exigir(const QString& Sql) {
        PGresult* r = PQexec(pq_, Sql.toUtf8().constData());
        const auto st = PQresultStatus(r);
        EXPECT_TRUE(st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK)
            << Sql.left(200).toStdString() << ": " << PQresultErrorMessage(r);
        PQclear(r);
    }

    // Explains Sql as it runs (rolled back; Antes first, in the same transaction), expecting no
    // node to read more than Limite rows.
    void SemReleitura(const QString& Nome, const QString& Sql, double Limite,
                      const QString& Antes = QString(), const QStringList& Fora = {}) {
        Exigir(QStringLiteral("begin"));
        if (!Antes.isEmpty())
            Exigir(Antes);
        const QString plano = Valor(QStringLiteral("explain (analyze, format json) ") + Sql);
        Exigir(QStringLiteral("rollback"));
        const QJsonArray json = QJsonDocument::fromJson(plano.toUtf8()).array();
        ASSERT_FALSE(json.isEmpty()) << Nome.toStdString() << ": " << plano.toStdString();
        TLeitura maior;
        MaiorLeitura(json.at(0).toObject().value(QStringLiteral("Plan")).toObject(), maior, Fora);
        EXPECT_LE(maior.Linhas, Limite) << Nome.toStdString() << ": " << maior.No.toStdString()
                                        << " reads " << maior.Linhas << " rows\n"
                                        << plano.toStdString();
    }

    // The split of one document stored, planned for its values and as the session keeps it.
    void SplitDeUmDocumento(const QString& Condicao) {
        const QString chave =
            Valor(QStringLiteral("select concat_ws('|', cod_festabelecimento, cod_fparticipante, "
                                 "flg_docto_fiscal, chv_escrita, cod_fdocto_fiscal, cod_fsistema) "
                                 "from tab_fdocto_fiscal d where d.cod_fcontribuinte = '%1' and %2 "
                                 "order by cod_fdocto_fiscal desc limit 1")
                      .arg(kContribuinte, Condicao));
        const QStringList k = chave.split(QLatin1Char('|'));
        ASSERT_EQ(k.size(), 6) << chave.toStdString();
        auto d = TClasseNegocio::Novo<TDoctoFiscal>(c_.get());
        d->Setcnpj_licenca(kContribuinte);
        d->cod_fcontribuinte = kContribuinte;
        d->cod_festabelecimento = k[0];
        d->cod_fparticipante = k[1];
        d->Setflg_docto_fiscal(k[2]);
        d->chv_escrita = k[3].toLongLong();
        d->cod_fdocto_fiscal = k[4].toLongLong();
        d->cod_fsistema = k[5];
        const TInstrucaoParametrizada split = d->SQLAcertarOutrasDosItens();
        // A document's items, its header and the join back: a few reads per item.
        const double limite = 4.0 * kItensNfe + 4;
        SemReleitura(QStringLiteral("split of one document"), split.Literal, limite);
        SemReleituraNoPlanoMantido(QStringLiteral("split of one document"), split, limite);
    }

    // Explains a statement of one document as the session keeps it (the plan the integration
    // run's statements go on).
    void SemReleituraNoPlanoMantido(const QString& Nome, const TInstrucaoParametrizada& Instrucao,
                                    double Limite, const QStringList& Fora = {}) {
        QStringList valores;
        for (const auto& v : Instrucao.Valores) {
            if (!v) {
                valores << QStringLiteral("null");
                continue;
            }
            char* lit = PQescapeLiteral(pq_, v->constData(), size_t(v->size()));
            valores << QString::fromUtf8(lit);
            PQfreemem(lit);
        }
        SemReleitura(Nome + QStringLiteral(", kept plan"),
                     QStringLiteral("execute um_docto(%1)").arg(valores.join(u',')), Limite,
                     QStringLiteral("set local plan_cache_mode = force_generic_plan; prepare "
                                    "um_docto as ") +
                         Instrucao.Texto,
                     Fora);
        Exigir(QStringLiteral("deallocate all"));
    }

    qint64 Contar(const QString& Sql) { return Valor(Sql).toLongLong(); }

    PastaTemporaria pasta_;
    std::unique_ptr<VariavelDeAmbiente> app_;
    std::unique_ptr<TConexaoServidor> c_;
    PGconn* pq_ = nullptr;
    QDate ini_, fim_;
};

TEST_F(MesSemEstatisticas, CadaCaminhoPlanejaOMesSemRelerItensPorItem) {
    const QString chave = ini_.toString(QStringLiteral("yyyyMM"));

    // The ERP file: 60 documents of 40 items, sales and purchases in turn.
    GeradoresMes::TArquivoErp a;
    a.Contribuinte = kContribuinte;
    a.Mes = ini_;
    a.Participantes = 12;
    a.Produtos = 50;
    a.Documentos = 60;
    a.Variado = true;
    a.Linhas = 1 + 2 + 1 + a.Participantes + a.Produtos + a.Documentos * (1 + 40) + 1;
    TesteArquivoErp::ImportarErp(c_.get(), pasta_.Caminho(), kContribuinte, kContribuinte,
                                 GeradoresMes::ArquivoErp(a), fim_);
    if (HasFatalFailure())
        return;
    const qint64 itensErp =
        Contar(QStringLiteral("select count(*) from tab_fdocto_fiscal_item where chv_escrita = %1")
                   .arg(chave));
    ASSERT_EQ(itensErp, 60 * 40);
    SemReleitura(QStringLiteral("ERP: exempt and other split of the month"),
                 TImportaExportaFiscal::SQLAcertarOutrasDoMes(
                     kContribuinte, chave.toInt(), QStringLiteral("TARQUELO01"), kContribuinte),
                 3.0 * itensErp);
    SemReleitura(QStringLiteral("ERP: municipalities of the month's documents"),
                 TImportaExportaFiscal::MontarSQLCOD_MUNICIPIO(kContribuinte, QString(),
                                                               QStringLiteral("TARQUELO01"), ini_,
                                                               fim_, bdPostgreSQL, kContribuinte),
                 3.0 * itensErp);

    // Received NF-e from suppliers of earlier entries, through the folder import.
    TesteBanco::Executar(
        GeradoresMes::SqlFornecedoresNfe(kContribuinte, kFornecedores, kItensNfe) +
        QStringLiteral(
            ";insert into tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
            "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
            "chv_escrita, flg_emitente, cod_fmodelo, cod_fsituacao, num_serie, "
            "num_docto_fiscal, dta_docto_fiscal, dta_ent_sai_exec_serv, cnpj_licenca) "
            "select '%1', '%1', nextval('seq_fdocto_fiscal'), '2', f.cnpj, 'VOLMERIK  ', "
            "to_char(date '%2', 'YYYYMM')::int, '1', '55', '00', '1', 900000 + f.num, "
            "date '%2', date '%2', '%1' from bench_fornecedor f;")
            .arg(kContribuinte, ini_.addMonths(-1).toString(Qt::ISODate)) +
        GeradoresMes::SqlItensEntradas(kContribuinte, kItensNfe,
                                       QStringLiteral("d.num_docto_fiscal >= 900000"), true) +
        QStringLiteral(";drop table bench_fornecedor"));
    const QString pastaNfe = pasta_.Caminho() + QStringLiteral("nfe");
    QDir().mkpath(pastaNfe);
    for (int n = 1; n <= kNfe; ++n) {
        GeradoresMes::TNfeRecebida nfe;
        nfe.Numero = n;
        nfe.Emissao = ini_.addDays((n - 1) % 28);
        nfe.Emitente = GeradoresMes::CnpjNumero(55, n % kFornecedores);
        nfe.Destinatario = kContribuinte;
        nfe.Itens = kItensNfe;
        nfe.Variado = true;
        QFile f(pastaNfe + QStringLiteral("/nfe%1.xml").arg(n, 4, 10, QLatin1Char('0')));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(GeradoresMes::NfeRecebida(nfe).toUtf8());
    }
    {
        TImportaXmlNfe importador(c_.get());
        importador.SetCnpjLicenca(kContribuinte);
        importador.SetContribuinte(kContribuinte);
        importador.CarregarEstabelecimentos();
        importador.SetDT_Padrao(TDateTime::FromQDate(fim_));
        importador.CriarDataSetDataMaxMin();
        importador.SetImportadores(1);
        importador.ImportaPastaXml(pastaNfe);
    }
    ASSERT_EQ(Contar(QStringLiteral("select count(*) from tab_fdocto_fiscal where chv_nfe is not "
                                    "null and cod_fcontribuinte = '%1'")
                         .arg(kContribuinte)),
              kNfe);
    SplitDeUmDocumento(QStringLiteral("chv_nfe is not null"));

    // Staged NF-e of one supplier, integrated by the run over the taxpayer's staged documents:
    // its summaries and its list explained once it read them, before it books the first.
    TesteBanco::Executar(
        QStringLiteral("insert into tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
                       "nom_participante, cod_fmunicipio, cnpj_licenca) values ('%1', '%2', "
                       "'Fornecedor', 3550308, '%1'); insert into tab_fproduto "
                       "(cod_fcontribuinte, cod_fproduto, des_produto, und_produto, "
                       "cod_ftipo_ativ_item, cod_fncm, cod_ftipi, cnpj_licenca) select '%1', "
                       "'PRD' || p, 'Produto ' || p, 'UN', 0, '77000000', 0, '%1' from "
                       "generate_series(1, %3) p")
            .arg(kContribuinte, kFornecedorEncenado)
            .arg(kItensNfe));
    for (int n = 1; n <= kNfe; ++n) {
        GeradoresMes::TNfeEncenada e;
        e.Contribuinte = kContribuinte;
        e.Estabelecimento = kContribuinte;
        e.Fornecedor = kFornecedorEncenado;
        e.Emissao = ini_.addDays((n - 1) % 27);
        e.Numero = n;
        e.Itens = kItensNfe;
        GeradoresMes::EncenarNfe(*c_, e);
    }
    c_->CommitTransaction();
    TesteBanco::Executar(
        QStringLiteral("update tab_edocto_fiscal set flg_status_integracao = "
                       "'2', des_log_msg = null; update tab_edocto_fiscal_item "
                       "set des_log_msg = null"));
    const double encenados = double(kNfe) * kItensNfe;
    auto objeto = TClasseNegocio::Novo<TEDoctoFiscal>(c_.get());
    objeto->Setcnpj_licenca(kContribuinte);
    objeto->cod_fcontribuinte = kContribuinte;
    bool explicados = false;
    TProgressoIntegracao progresso;
    progresso.Geral.Posicao = [&](int Total, int Feito) {
        if (explicados || Total != 100 || Feito != 40)
            return;
        explicados = true;
        SemReleitura(QStringLiteral("staging: summaries of the staged documents"),
                     TEDoctoFiscalResumido::SQLResumos(kContribuinte, kContribuinte),
                     3.0 * encenados);
        SemReleitura(QStringLiteral("staging: validation list"), objeto->SQLListaValidacao(),
                     3.0 * encenados);
        SemReleitura(QStringLiteral("staging: ICMS split of the staged items"),
                     TPartesIcmsEncenadas::SQL(kContribuinte, kContribuinte), 3.0 * encenados);
    };
    // A staged document's split while the run books its supplier's documents, which the
    // statistics taken so far hold few of or none: its header is read once, not once per item
    // through the supplier's other documents. The read of the document the run is booking
    // (its items with their shares of the header's amounts) finds its header by its key, not
    // among the staged headers the run left behind.
    // (Each document's integration starts its bar at 0 of 100.)
    int integrados = 0, splits = 0;
    progresso.Processamento.Posicao = [&](int Total, int Feito) {
        if (Total != 100 || Feito != 0)
            return;
        if (++integrados == 12 || integrados == 60 || integrados == kNfe) {
            ++splits;
            SplitDeUmDocumento(QStringLiteral("cod_fparticipante = '%1'").arg(kFornecedorEncenado));
            SemReleituraNoPlanoMantido(
                QStringLiteral("staging: items of the document booked"),
                objeto->ListaEDoctoFiscalItem()->ObjetoFilho()->InstrucaoListarFilhos(),
                4.0 * kItensNfe + 4, {QStringLiteral("tab_fproduto")});
        }
    };
    TIntegracaoStaging(c_.get(), objeto.get(), progresso).ValidarNotas();
    EXPECT_EQ(splits, 3);
    EXPECT_TRUE(explicados);
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from tab_edocto_fiscal")), 0);
}

}  // namespace MesSemEstatisticasTeste
