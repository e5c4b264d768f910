// The file driver: the bytes it writes (ISO-8859-1, LF only), the accountant check, and every
// way a run can end early (a refused accountant, a failing record query, a cancel) leaving an
// earlier file byte for byte as it was and no temporary file beside it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "PastaTemporaria.h"
#include "TesteBanco.h"
#include "TesteEscritaEfd.h"
#include "U_ErroServidor.h"
#include "U_ExportaSPED.h"
#include "U_GeradorArquivoSpedEscrita.h"
#include "U_VorstalException.h"
#include "U_Win1252.h"

namespace {

const QString kDrvContrib = QStringLiteral("72222222000191");
const QByteArray kDrvAnterior = "arquivo anterior\r\n\x93intacto\x94";

class EscritaEfdDriver : public TesteEscritaEfd {
  protected:
    static void SetUpTestSuite() {
        TesteBanco::Executar(
            EscritaEfdTeste::Inventario(kDrvContrib) +
            QStringLiteral("CREATE SCHEMA efd_drv_falha;"
                           "CREATE VIEW efd_drv_falha.tab_finventario AS SELECT "
                           "cod_fcontribuinte, cod_festabelecimento, cod_fproduto, "
                           "cod_ftipo_ativ_item, dt_inv, mot_inv, und_inv, qtd_und_inv, "
                           "qtd_inv, vl_und, (vl_item / (case when cod_fproduto = 'Q7' "
                           "then 0 else 1 end))::numeric(15, 2) AS vl_item, ind_prop, "
                           "cod_fparticipante, txt_compl, cod_cta, cnpj_licenca FROM "
                           "public.tab_finventario;") +
            QStringLiteral("INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, "
                           "flg_inc_trib, flg_apro_cred, flg_tipo_cont, flg_reg_cum, cnpj_licenca) "
                           "VALUES ('72222222000272', 'Caixa', '2', null, '1', '1', '%1'),"
                           "('72222222000353', 'Detalhado', '2', null, '1', '9', '%1'),"
                           "('72222222000434', 'Nao cumulativo', '1', '1', '1', null, '%1');")
                .arg(kDrvContrib));
    }

    void SetUp() override { Entrar(kDrvContrib); }

    std::unique_ptr<TExportaSPED> Driver(const QDate& inventario = QDate(2023, 12, 31)) {
        auto d = std::make_unique<TExportaSPED>(c_);
        d->SetCaminhoArquivo(pasta_.Caminho());
        d->SetNomeArquivo(QStringLiteral("efd.txt"));
        d->TipoProcessamentoSPED = tpsIcmsIpi;
        d->DataInicial = QDate(2023, 12, 1);
        d->DataFinal = QDate(2023, 12, 31);
        d->CodContribuinte = kDrvContrib;
        d->CodEstabelecimento = kDrvContrib;
        d->CodContabilista = QStringLiteral("12345678901");
        d->Versao = QStringLiteral("017");
        d->DtaInventario = inventario;
        d->MotivoInventario = QStringLiteral("01");
        return d;
    }

    QString Alvo() const { return pasta_.Caminho() + QStringLiteral("efd.txt"); }

    void GravarAnterior() {
        QFile f(Alvo());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kDrvAnterior);
    }

    // The earlier file as it was, alone in the folder.
    void EsperarAnteriorIntacto() {
        EXPECT_EQ(EscritaEfdTeste::LerArquivo(Alvo()), kDrvAnterior);
        EXPECT_EQ(QDir(pasta_.Caminho()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("efd.txt")});
    }

    PastaTemporaria pasta_;
};

}  // namespace

TEST(EscritaEfdDriverCodificacao, Latin1SemCaracteresDeControle) {
    const QString texto =
        QStringLiteral("\u201CA\u00E7\u00E3o\u201D \u2013 \u201CCia\u201D \u2026");
    EXPECT_EQ(Win1252::CodificarLatin1(texto),
              Win1252::Codificar(QStringLiteral("\"Ação\" - \"Cia\" .")));
    // Every character of 0x80-0x9F has its look-alike, one for one; none of those bytes remain.
    QByteArray todos;
    for (int b = 0x80; b <= 0x9F; ++b)
        todos.append(char(b));
    const QString altos = Win1252::Decodificar(todos);
    const QByteArray latin1 = Win1252::CodificarLatin1(altos + QStringLiteral("ÿ€"));
    ASSERT_EQ(latin1.size(), altos.size() + 2);
    for (const char c : latin1)
        EXPECT_FALSE(uchar(c) >= 0x80 && uchar(c) <= 0x9F) << int(uchar(c));
    EXPECT_EQ(latin1.right(2), QByteArray("\xFF"
                                          "E"));
    EXPECT_EQ(Win1252::CodificarLatin1(QStringLiteral("Š œ ƒ ‰ ™")), QByteArray("S o f % T"));
}

TEST_F(EscritaEfdDriver, ArquivoCompletoEmLatin1) {
    GravarAnterior();
    Driver()->ExportarArquivo();
    const QByteArray bytes = EscritaEfdTeste::LerArquivo(Alvo());
    EXPECT_FALSE(bytes.contains('\r'));
    EXPECT_TRUE(bytes.startsWith("|0000|017|0|01122023|31122023|")) << bytes.toStdString();
    EXPECT_TRUE(bytes.endsWith("|9999|64|\n")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("|C001|1|\n|C990|2|\n")) << bytes.toStdString();
    EXPECT_EQ(bytes.count('\n'), 64);
    const QByteArray h010 = "|H010|00P1|UN|10,000|10,000000|100,00|0||" +
                            Win1252::Codificar(QStringLiteral("\"Ação\" - \"Cia\" .")) +
                            "|CTA-1|100,00|";
    EXPECT_TRUE(bytes.contains(h010)) << bytes.toStdString();
    EXPECT_EQ(QDir(pasta_.Caminho()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("efd.txt")});
}

TEST_F(EscritaEfdDriver, ContabilistaObrigatorio) {
    GravarAnterior();
    auto curto = Driver();
    curto->CodContabilista = QStringLiteral("1234567890");
    try {
        curto->ExportarArquivo();
        FAIL() << "um contabilista de 10 caracteres foi aceito";
    } catch (const EVorstalException& e) {
        EXPECT_EQ(MensagemExcecao(e), QStringLiteral("Contabilista deve ser informado."));
    }
    EsperarAnteriorIntacto();
    Driver()->ExportarArquivo();
    EXPECT_NE(EscritaEfdTeste::LerArquivo(Alvo()), kDrvAnterior);
}

TEST_F(EscritaEfdDriver, FalhaOuCancelamentoNoMeioPreservaOAnterior) {
    const struct {
        const char* nome;
        QString esquema;  // with the failing view of the positions
        int cancelarApos;
        QString mensagem;
    } casos[] = {
        {"consulta", QStringLiteral("efd_drv_falha"), 0, QString()},
        {"cancelamento", QString(), 50, TExportaSPED::MensagemCancelamento()},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Entrar(kDrvContrib, caso.esquema);
        GravarAnterior();
        // 70 positions: well past 50 lines, and the view fails on the total of H005, after
        // block G's lines went out.
        auto d = Driver(QDate(2023, 6, 30));
        int linhas = 0;
        if (caso.cancelarApos > 0)
            d->Cancelar = [&] { return ++linhas >= caso.cancelarApos; };
        try {
            d->ExportarArquivo();
            ADD_FAILURE() << "a geração não foi interrompida";
        } catch (const EVorstalException& e) {
            if (!caso.mensagem.isEmpty()) {
                EXPECT_EQ(MensagemExcecao(e), caso.mensagem);
            }
        }
        EXPECT_GT(d->LinhasGravadas(), 0);
        if (caso.cancelarApos > 0) {
            EXPECT_EQ(d->LinhasGravadas(), caso.cancelarApos);
        }
        EXPECT_TRUE(d->Lista9900().isEmpty());
        EsperarAnteriorIntacto();
    }
}

TEST_F(EscritaEfdDriver, TipoForaDosTresGeraArquivoVazio) {
    GravarAnterior();
    auto d = Driver();
    d->TipoProcessamentoSPED = tpsLalur;
    d->ExportarArquivo();
    EXPECT_TRUE(QFile::exists(Alvo()));
    EXPECT_EQ(EscritaEfdTeste::LerArquivo(Alvo()), QByteArray());
}

TEST_F(EscritaEfdDriver, RegimeDoContribuinteNasContribuicoes) {
    // Blocks A, C and D as the file shows them: those the taxpayer's regime leaves without
    // content, and block A of a taxpayer without documents.
    const struct {
        QString contribuinte;
        QByteArray vazios;
        QString erro;
    } casos[] = {
        {QStringLiteral("72222222000272"),
         "|A001|1|\n|A990|2|\n|C001|1|\n|C990|2|\n|D001|1|\n|D990|2|\n", QString()},
        {QStringLiteral("72222222000353"),
         "|A001|1|\n|A990|2|\n|C001|1|\n|C990|2|\n|D001|1|\n|D990|2|\n", QString()},
        {QStringLiteral("72222222000434"),
         "|A001|1|\n|A990|2|\n|C001|1|\n|C990|2|\n|D001|1|\n|D990|2|\n", QString()},
        {QStringLiteral("72222222999999"), "",
         QStringLiteral("Tipo de Incidência Tributária Inválida.")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.contribuinte.toStdString());
        GravarAnterior();
        auto d = Driver();
        d->TipoProcessamentoSPED = tpsPisCofins;
        d->Versao = QStringLiteral("006");
        d->CodContribuinte = caso.contribuinte;
        d->CodEstabelecimento.clear();
        try {
            d->ExportarArquivo();
            EXPECT_TRUE(caso.erro.isEmpty());
        } catch (const EVorstalException& e) {
            EXPECT_TRUE(MensagemExcecao(e).contains(caso.erro)) << MensagemExcecao(e).toStdString();
            EXPECT_FALSE(caso.erro.isEmpty()) << MensagemExcecao(e).toStdString();
            EsperarAnteriorIntacto();
            continue;
        }
        const QByteArray bytes = EscritaEfdTeste::LerArquivo(Alvo());
        EXPECT_TRUE(bytes.startsWith("|0000|")) << bytes.toStdString();
        // Blocks A to D, up to block F.
        const qsizetype blocoA = bytes.indexOf("|A001|");
        EXPECT_EQ(bytes.mid(blocoA, bytes.indexOf("|F001|") - blocoA), caso.vazios)
            << bytes.toStdString();
    }
}

TEST_F(EscritaEfdDriver, GeradorDoExecutorDeAgendamentos) {
    // The request as the job runner's queue reads it; the writer reports progress per line and
    // stops when the request is cancelled.
    TEntradaGeradorSped e;
    e.TipoArquivo = QStringLiteral("II");
    e.DataInicial = QDate(2023, 12, 1);
    e.DataFinal = QDate(2023, 12, 31);
    e.Contribuinte = kDrvContrib;
    e.Estabelecimento = kDrvContrib;
    e.Contabilista = QStringLiteral("12345678901");
    e.Versao = QStringLiteral("017");
    e.DataInventario = QDate(2023, 12, 31);
    e.MotivoInventario = QStringLiteral("01");
    for (const bool cancelar : {false, true}) {
        SCOPED_TRACE(cancelar);
        GravarAnterior();
        TGeradorArquivoSpedEscrita gerador;
        int chamadas = 0;
        const auto progresso = [&](int) { ++chamadas; };
        const auto cancelado = [&] { return cancelar && chamadas >= 3; };
        if (cancelar) {
            EXPECT_ANY_THROW(gerador.Gerar(e, c_, Alvo(), progresso, cancelado));
            EsperarAnteriorIntacto();
            EXPECT_EQ(chamadas, 3);
        } else {
            gerador.Gerar(e, c_, Alvo(), progresso, cancelado);
            EXPECT_TRUE(EscritaEfdTeste::LerArquivo(Alvo()).endsWith("|9999|64|\n"));
            EXPECT_EQ(chamadas, 64);
        }
    }
}
