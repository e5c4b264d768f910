// The clock-skew warning: the minute rule on given instants, and once against the real server
// from machines in other time zones.

#include <gtest/gtest.h>

#include <QTimeZone>

#include "FusoHorario.h"
#include "ShellTeste.h"
#include "U_FuncoesVisuais.h"
#include "U_MensagemRoteirizada.h"

namespace {

// The limit in milliseconds: 30 × 60 × 1000. The warning shows it converted to minutes, which is
// why the tests look for "[30 Minutos]".
constexpr quint32 kTrintaMinutos = 1800000;

}  // namespace

// Both instants are made up: the local one is fixed at noon UTC and the server one is that plus
// the signed difference, so the result does not depend on the machine's clock.
TEST(AlertaAjusteData, MinuteRuleOnTwoInstants) {
    struct Caso {
        const char* nome;
        qint64 diferencaMs;  // server minus local
        bool alerta;
    };
    constexpr qint64 min = 60000;
    constexpr qint64 hora = 60 * min;
    // Three rules are pinned down. The difference is rounded to the nearest minute, its sign does
    // not matter, and whole days drop out: 24 h 40 min is 1480 minutes, less 1440 leaves 40, which
    // reaches 30, while 48 h 29 min leaves 29 and stays silent.
    const Caso casos[] = {
        {"29 min 29.9 s", 29 * min + 29900, false},
        {"29 min 30 s counts as 30", 29 * min + 30000, true},
        {"server behind by 29 min 30 s", -(29 * min + 30000), true},
        {"exactly 24 h", 24 * hora, false},
        {"24 h 40 min counts as 40 min", 24 * hora + 40 * min, true},
        {"48 h 29 min", 48 * hora + 29 * min, false},
        {"same instant", 0, false},
    };
    const QDateTime local(QDate(2024, 3, 10), QTime(12, 0), QTimeZone::utc());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TMensagemRoteirizada caixa;
        const QDateTime servidor = local.addMSecs(c.diferencaMs);
        EXPECT_EQ(FuncoesVisuais::AlertaAjusteData(servidor, local, kTrintaMinutos), c.alerta);
        // An ASSERT, because the text checks below index the first message.
        ASSERT_EQ(caixa.Mensagens().size(), c.alerta ? 1 : 0);
        if (c.alerta) {
            const auto& m = caixa.Mensagens()[0];
            EXPECT_EQ(m.Tipo, tmpAlerta);
            // The limit, not the measured difference.
            EXPECT_TRUE(m.Texto.contains(QStringLiteral("[30 Minutos]"))) << m.Texto.toStdString();
            EXPECT_TRUE(m.Texto.startsWith(QStringLiteral(
                "Existe uma diferença entre os horários \r\n igual ou superior a [")));
            EXPECT_TRUE(
                m.Texto.contains(QStringLiteral("\r\n data/hora do Servidor de Banco de dados [")));
            EXPECT_TRUE(m.Texto.endsWith(QStringLiteral(" data/hora do computador local [") +
                                         QStringLiteral("10/03/2024 12:00:00].")))
                << m.Texto.toStdString();
            EXPECT_EQ(m.Detalhe, QStringLiteral("Comunique ao administrador do Sistema"));
        }
    }
    // The limit is Milisec in whole minutes, truncated.
    EXPECT_EQ(FuncoesVisuais::MinutosDiferencaHorario(local.addSecs(90), local), 2);
    TMensagemRoteirizada caixa;
    // 179999 ms is just under 3 minutes and truncates to 2, so a difference of exactly 2 minutes
    // reaches it. A rounded limit of 3 would give no message, and the index on the next line would
    // have nothing to read.
    EXPECT_TRUE(FuncoesVisuais::AlertaAjusteData(local.addSecs(120), local, 179999));
    EXPECT_TRUE(caixa.Mensagens()[0].Texto.contains(QStringLiteral("[2 Minutos]")));
}

// The database server's clock and this machine's must agree to within the limit for this to pass.
// Comparing wall-clock readings instead of instants would show up as 540 minutes in Tokyo or 180
// in São Paulo, both far over 30.
TEST(AlertaAjusteData, RealServerFromWorkstationsInOtherZones) {
    TPastaAplicacaoTeste app;
    auto conexao = AbrirConexaoTeste();
    for (const char* fuso : {"UTC", "Asia/Tokyo", "America/Sao_Paulo"}) {
        SCOPED_TRACE(fuso);
        TFusoHorario zona(fuso);
        TMensagemRoteirizada caixa;
        FuncoesVisuais::AlertaAjusteData(conexao.get(), kTrintaMinutos);
        EXPECT_TRUE(caixa.Mensagens().isEmpty()) << caixa.Mensagens().value(0).Texto.toStdString();
    }
}
