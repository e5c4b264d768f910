// The schedule row: scope text, validation on insertion, NCM child rows and the listing.

#include <gtest/gtest.h>

#include "RunnerTeste.h"
#include "U_Abrangencia.h"
#include "U_Agendamento.h"
#include "U_AgendamentoNCMINV.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ListaFilhos.h"
#include "U_VorstalException.h"

using namespace RunnerTeste;

namespace {

// Gives each test a prepared database and its own connection, along with helpers to build a
// schedule and try to store it.
class Agendamento : public ::testing::Test {
  protected:
    void SetUp() override {
        Preparar();
        conexao = Conexao();
    }

    // A schedule as a window fills it before Incluir.
    TNegocioPtr<TAgendamento> Novo(const QString& tipo, const QDate& inicio, const QDate& fim,
                                   const QString& abrangencia) {
        // Kind 1 is a load and 0 a purge, and status 00 means waiting. The creation time is the
        // server's, not this machine's. The number is drawn from the sequence for each object, so
        // two schedules with equal arguments differ in their key and can clash only by their
        // criteria.
        auto a = TClasseNegocio::Novo<TAgendamento>(conexao.get());
        a->SetFlgControlaTransacao(true);
        a->Setcnpj_licenca(LicencaA());
        a->cod_fcontribuinte = ContribuinteA();
        a->Setcod_usuario(Usuario());
        a->dta_agendamento = TDateTime::FromQDateTime(conexao->PegarDataHoraServidorBD());
        a->flg_tipo_agendamento = QStringLiteral("0");
        a->flg_tipo_processamento = tipo;
        a->dta_per_ini_param = TDateTime::FromQDate(inicio);
        a->dta_per_fin_param = TDateTime::FromQDate(fim);
        a->par_abrangencia = abrangencia;
        a->flg_status_proc = QStringLiteral("00");
        a->idn_processamento = a->PegarProximoSequencial();
        return a;
    }

    // The message of the exception Incluir raises ("" when it stores the row).
    static QString Falha(TAgendamento& a) {
        // This does the insertion as well as reporting on it: an empty result means the row is now
        // stored. Other exception types pass through and fail the test.
        try {
            a.Incluir();
        } catch (const EVorstalException& e) {
            return e.Message;
        }
        return QString();
    }

    // The business objects receive the raw pointer. They are locals of the test body, so they are
    // gone before the fixture releases the connection.
    std::unique_ptr<TConexaoServidor> conexao;
};

// Gives the same scope text on each call, which the duplicate test needs to make its schedules
// collide.
QString CargaTodos() {
    TAbrangencia a;
    a.Processo = TAbrangencia::ProcessoTodos();
    a.CodSistema = QStringLiteral("ZQ00200004");
    return a.Montar(TAbrangencia::TipoCarga());
}

}  // namespace

// ------------------------------------------------------------------ scope text

TEST(AgendamentoAbrangencia, BuildsAndReadsEveryLayout) {
    struct Caso {
        const char* tipo;
        const char* processo;
        const char* estabelecimento;
        int ecf;
        const char* motivo;
        bool alterados;
        const char* sistema;
        const char* texto;
    };
    // The text is cut by position: process (3), establishment padded with zeros (14), ECF number
    // (3), then for a purge a flag S or N, then the system (10). So DFI, 11111111000272, 12, true
    // and TARQUELO01 give DFI + 11111111000272 + 012 + S + TARQUELO01. An inventory load puts its
    // reason in the ECF place, 1 becoming 001, and ends there.
    const Caso casos[] = {
        {"1", "XXX", "", 0, "", false, "ZQ00200004", "XXX00000000000000000ZQ00200004"},
        {"1", "ECF", "11111111000191", 7, "", false, "ZQ00200004",
         "ECF11111111000191007ZQ00200004"},
        {"1", "INV", "191", 0, "1", false, "", "INV00000000000191001"},
        {"0", "XXX", "", 0, "", false, "VOLMERIK  ", "XXX00000000000000000NVOLMERIK  "},
        {"0", "DFI", "11111111000272", 12, "", true, "TARQUELO01",
         "DFI11111111000272012STARQUELO01"},
    };
    for (const Caso& c : casos) {
        TAbrangencia a;
        a.Processo = QString::fromLatin1(c.processo);
        a.CodEstabelecimento = QString::fromLatin1(c.estabelecimento);
        a.NumECF = c.ecf;
        a.MotivoInventario = QString::fromLatin1(c.motivo);
        a.ExcluirAlterados = c.alterados;
        a.CodSistema = QString::fromLatin1(c.sistema);
        const QString tipo = QString::fromLatin1(c.tipo);
        const QString texto = a.Montar(tipo);
        EXPECT_EQ(texto, QString::fromLatin1(c.texto));
        const TAbrangencia lida = TAbrangencia::Ler(texto, tipo);
        EXPECT_EQ(lida.Processo, a.Processo) << c.texto;
        // Fourteen zeros stand for no establishment and read back as empty. A short code such as
        // 191 comes back with its padding, because the text does not keep the original length.
        EXPECT_EQ(lida.CodEstabelecimento,
                  a.CodEstabelecimento.isEmpty()
                      ? QString()
                      : a.CodEstabelecimento.rightJustified(14, QLatin1Char('0')))
            << c.texto;
        // For the inventory case this must be 0 although the three digits hold 001: there they are
        // the reason, not an ECF number.
        EXPECT_EQ(lida.NumECF, a.NumECF) << c.texto;
        EXPECT_EQ(lida.ExcluirAlterados, a.ExcluirAlterados) << c.texto;
        EXPECT_EQ(lida.CodSistema, a.CodSistema) << c.texto;
        // The reason is given as 1, stored as 001 and read back in two digits, so it is checked
        // apart from the fields that return unchanged.
        if (a.Processo == QLatin1String("INV") && tipo == QLatin1String("1")) {
            EXPECT_EQ(lida.MotivoInventario, QStringLiteral("01"));
        }
    }
    // A purge row read as a load would take its flag for the code: the kind decides.
    EXPECT_EQ(
        TAbrangencia::Ler(QStringLiteral("XXX00000000000000000NVOLMERIK  "), QStringLiteral("1"))
            .CodSistema,
        QStringLiteral("NVOLMERIK "));
}

TEST(AgendamentoAbrangencia, RefusesWhatDoesNotFit) {
    TAbrangencia a;
    a.Processo = QStringLiteral("XXX");
    // Thirteen characters, while the system has room for ten.
    a.CodSistema = QStringLiteral("SISTEMA_LONGO");
    EXPECT_THROW(a.Montar(QStringLiteral("0")), EVorstalAlert);
    // A valid code again, so the next refusal can be due only to the ECF number: 1000 needs four
    // digits and three are available.
    a.CodSistema = QStringLiteral("S1");
    a.NumECF = 1000;
    EXPECT_THROW(a.Montar(QStringLiteral("0")), EVorstalAlert);
    // Read as purges, in order: too short, unknown process, letters in the ECF place, a flag that
    // is neither S nor N, and no system after the flag.
    for (const char* texto : {"XXX0000", "ABC00000000000000000NS1", "XXX00000000000000ABCNS1",
                              "XXX00000000000000000XS1", "XXX00000000000000000N"})
        EXPECT_THROW(TAbrangencia::Ler(QString::fromLatin1(texto), QStringLiteral("0")),
                     EVorstalAlert)
            << texto;
}

// ------------------------------------------------------------------ insertion

TEST_F(Agendamento, ClosedPeriodIsRefusedAndNothingStored) {
    // The month has to be closed before the insertion is tried, since Incluir makes the check.
    FecharMes(LicencaA(), ContribuinteA(), QDate(2024, 3, 1));
    auto fechado = Novo(QStringLiteral("1"), QDate(2024, 3, 1), QDate(2024, 3, 31), CargaTodos());
    const QString msg = Falha(*fechado);
    EXPECT_TRUE(
        msg.startsWith(QStringLiteral("O período que você tentou importar se encontra "
                                      "FECHADO.\r\n >> Importação não permitida! <<")))
        << msg.toStdString();
    // The message alone would not prove that the row stayed out of the table.
    EXPECT_EQ(Contar(QStringLiteral("tab_fagendamento")), 0);

    // The empty date is never accepted; the open month after is.
    auto semData = Novo(QStringLiteral("1"), QDate(), QDate(2024, 4, 30), CargaTodos());
    // The end date lies in April, which is open, so the refusal is caused by the missing start
    // date. It shares the closed-period message.
    EXPECT_TRUE(Falha(*semData).contains(QStringLiteral("FECHADO")));
    auto aberto = Novo(QStringLiteral("1"), QDate(2024, 4, 1), QDate(2024, 4, 30), CargaTodos());
    EXPECT_EQ(Falha(*aberto), QString());
    // One row after three attempts: only the open month was stored.
    EXPECT_EQ(Contar(QStringLiteral("tab_fagendamento")), 1);
}

TEST_F(Agendamento, SameScheduleIsDeniedOnlyWhileTheFirstWaits) {
    const QDate ini(2024, 5, 1), fim(2024, 5, 31);
    auto primeiro = Novo(QStringLiteral("1"), ini, fim, CargaTodos());
    ASSERT_EQ(Falha(*primeiro), QString());
    // Same kind, period and scope but a new number, so the refusal comes from comparing criteria
    // and not from a key violation.
    auto segundo = Novo(QStringLiteral("1"), ini, fim, CargaTodos());
    EXPECT_TRUE(Falha(*segundo).startsWith(
        QStringLiteral("Agendamento NEGADO!\r\n Já existe uma agendamento de carga (Importação) "
                       "com os mesmos critérios informados!")));
    EXPECT_EQ(Contar(QStringLiteral("tab_fagendamento")), 1);

    // Takes the first schedule out of waiting. No WHERE is needed because it is the only row. An
    // equal schedule is then accepted, so the rule guards against waiting twins only.
    SQL(QStringLiteral("UPDATE tab_fagendamento SET flg_status_proc = '01'"));
    auto terceiro = Novo(QStringLiteral("1"), ini, fim, CargaTodos());
    EXPECT_EQ(Falha(*terceiro), QString());
    EXPECT_EQ(Contar(QStringLiteral("tab_fagendamento")), 2);
}

TEST_F(Agendamento, NcmRowsAreStoredAfterTheScheduleAndRequired) {
    TAbrangencia inv;
    inv.Processo = QStringLiteral("INV");
    inv.MotivoInventario = QStringLiteral("01");
    auto a = Novo(QStringLiteral("1"), QDate(2024, 6, 1), QDate(2024, 6, 30),
                  inv.Montar(QStringLiteral("1")));
    // The child rows are edited through the list that belongs to the schedule. The pointers come
    // from the schedule, so they are used only while it exists.
    TListaFilhos* lista = a->ListaAgendamentoNCM();
    TClientDataSet* ds = lista->DataSetControle();
    for (const char* ncm : {"8471", "2203"}) {
        // IncluirFilho opens the new child row, the fields are filled, and Post completes it. The
        // order matters: assigning before the row is open would not touch the new child.
        lista->IncluirFilho();
        ds->FieldByName(QStringLiteral("COD_FNCM_PARCIAL"))->SetAsString(QString::fromLatin1(ncm));
        ds->FieldByName(QStringLiteral("FLG_TIPO"))->SetAsString(QStringLiteral("R"));
        ds->Post();
    }
    // A single Incluir on the parent has to store the schedule and its NCM rows together.
    ASSERT_EQ(Falha(*a), QString());
    TClientDataSet lidos;
    // Reads the rows into a separate dataset, so the check sees what the database holds and not
    // the list in memory.
    conexao->AbrirSQL(
        TAgendamentoNCMINV::SQLListaAgendamentoNCMINV(ContribuinteA(), a->idn_processamento),
        lidos);
    QStringList ncms;
    for (lidos.First(); !lidos.Eof(); lidos.Next())
        ncms << lidos.FieldByName(QStringLiteral("COD_FNCM_PARCIAL"))->AsString();
    // 8471 comes before 2203, the order of entry; sorting by code would reverse them.
    EXPECT_EQ(ncms, (QStringList{QStringLiteral("8471"), QStringLiteral("2203")}));

    // A child built on its parent takes over the schedule number at construction. It has no NCM
    // yet, so validation must stop it.
    TAgendamentoNCMINV vazio(conexao.get(), a.get());
    EXPECT_EQ(vazio.idn_processamento, a->idn_processamento);
    try {
        vazio.EfetuarPreValidacao();
        FAIL() << "sem NCM";
    } catch (const EVorstalAlert& e) {
        EXPECT_EQ(e.Message, QStringLiteral("O NCM é de preenchimento Obrigatório!"));
    }
}

// ------------------------------------------------------------------ listing

TEST_F(Agendamento, ListingShowsNewestFirstWithItsDescriptions) {
    // ECF 5 without an establishment has no registered device. The row must still be listed, with
    // its number and an empty description, instead of being dropped for want of a match.
    TAbrangencia ecfNaoCadastrado;
    ecfNaoCadastrado.Processo = QStringLiteral("XXX");
    ecfNaoCadastrado.NumECF = 5;
    ecfNaoCadastrado.CodSistema = SistemaERP();
    TAbrangencia estabelecimento;
    estabelecimento.Processo = QStringLiteral("DFI");
    estabelecimento.CodEstabelecimento = ContribuinteA();
    estabelecimento.NumECF = 1;
    estabelecimento.CodSistema = SistemaERP();
    // A purge text has its flag ahead of the system code, so this row shows whether the listing
    // skips that character when it picks out the system.
    TAbrangencia limpeza;
    limpeza.Processo = QStringLiteral("XXX");
    limpeza.CodSistema = SistemaXML();
    // Here the ECF digits carry the reason, so the listing must show ECF 0 and put 01 in the
    // reason column.
    TAbrangencia inventario;
    inventario.Processo = QStringLiteral("INV");
    inventario.MotivoInventario = QStringLiteral("01");
    const QDate ini(2024, 3, 1), fim(2024, 3, 31);
    // The last argument shifts the schedule's time: -20, -10, 0 and -30 for r1 to r4. Newest first
    // is therefore r3, r2, r1, r4, which neither insertion order nor its reverse would give.
    const qint64 r1 =
        Agendar(ContribuinteA(), QStringLiteral("1"), ini, fim,
                ecfNaoCadastrado.Montar(QStringLiteral("1")), QStringLiteral("00"), -20);
    const qint64 r2 =
        Agendar(ContribuinteA(), QStringLiteral("1"), ini, fim,
                estabelecimento.Montar(QStringLiteral("1")), QStringLiteral("99"), -10);
    const qint64 r3 = Agendar(ContribuinteA(), QStringLiteral("0"), ini, fim,
                              limpeza.Montar(QStringLiteral("0")), QStringLiteral("00"), 0);
    const qint64 r4 = Agendar(ContribuinteA(), QStringLiteral("1"), ini, fim,
                              inventario.Montar(QStringLiteral("1")), QStringLiteral("02"), -30);
    // Belongs to another taxpayer and must not appear; the exact list of four numbers below would
    // expose it.
    Agendar(ContribuinteB(), QStringLiteral("0"), ini, fim, limpeza.Montar(QStringLiteral("0")));

    auto a = TClasseNegocio::Novo<TAgendamento>(conexao.get());
    // The listing is narrowed by the taxpayer set on the object as well as by the licence passed
    // to the query.
    a->cod_fcontribuinte = ContribuinteA();
    TClientDataSet ds;
    conexao->AbrirSQL(a->SQLLerAgendamento(LicencaA()), ds);
    QList<qint64> ordem;
    for (ds.First(); !ds.Eof(); ds.Next())
        ordem << ds.FieldByName(QStringLiteral("IDN_PROCESSAMENTO"))->AsInteger();
    EXPECT_EQ(ordem, (QList<qint64>{r3, r2, r1, r4}));

    // Moves the dataset to the wanted row and then reads the field. The check is EXPECT_TRUE
    // because a fatal assertion cannot be used in a lambda that returns a value; if the row is
    // missing, the value read afterwards means nothing.
    auto campo = [&ds](qint64 id, const char* nome) {
        EXPECT_TRUE(ds.Locate(QStringLiteral("IDN_PROCESSAMENTO"), QVariant(id)));
        return ds.FieldByName(QString::fromLatin1(nome))->AsString();
    };
    struct Esperado {
        qint64 id;
        const char* campo;
        QString valor;
    };
    const Esperado esperados[] = {
        {r3, "COD_FSISTEMA", SistemaXML()},
        {r3, "NOM_FSISTEMA", QStringLiteral("Captura de XML")},
        {r3, "DES_TIPO_PROCESSAMENTO", QStringLiteral("0 - Limpeza")},
        {r3, "DES_PROCESSO", QStringLiteral("XXX - Todos Doctos Fiscais")},
        {r3, "DES_STATUS_PROC", QStringLiteral("00 - Agendado")},
        {r3, "NOM_ESTABELECIMENTO", QString()},
        {r3, "LGN_USUARIO", QStringLiteral("usuario7")},
        {r3, "DES_TIPO_AGENDAMENTO", QStringLiteral("0 - Manual")},
        {r2, "NOM_ESTABELECIMENTO", ContribuinteA() + QStringLiteral(".Matriz A")},
        {r2, "DES_ECF", QStringLiteral("001.MODELO X.FAB0001.2D")},
        {r2, "NOM_FSISTEMA", QStringLiteral("ERP Tarquelo")},
        {r2, "DES_STATUS_PROC", QStringLiteral("99 - Finalizado com sucesso")},
        {r1, "COD_FECF", QStringLiteral("5")},
        {r1, "DES_ECF", QString()},
        {r1, "DES_TIPO_PROCESSAMENTO", QStringLiteral("1 - Integração")},
        {r4, "COD_FECF", QStringLiteral("0")},
        {r4, "DES_MOT_INV", QStringLiteral("01 - No final do período")},
        {r4, "DES_PROCESSO", QStringLiteral("INV - Inventário")},
        {r4, "DES_STATUS_PROC", QStringLiteral("02 - Abortado/Erro")},
    };
    // The number and column are printed on failure, as the compared values alone would not tell
    // which entry broke.
    for (const Esperado& e : esperados)
        EXPECT_EQ(campo(e.id, e.campo), e.valor) << e.id << " " << e.campo;
    // A known column is found even in lower case. An unknown one comes back as its own name in
    // capitals, so a caption is never empty here.
    EXPECT_EQ(a->RetornarDescCampo(QStringLiteral("des_ecf")), QStringLiteral("Identificação ECF"));
    EXPECT_EQ(a->RetornarDescCampo(QStringLiteral("outra")), QStringLiteral("OUTRA"));
}
