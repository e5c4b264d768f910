// An offline start: no server, or a connector without an access path. The
// program opens at once, logs in offline without a word, offers only what
// needs no connection, and its watchdog stays quiet.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "ProgramaTeste.h"
#include "U_DM_Dados.h"
#include "U_Login.h"
#include "U_MenuPrincipal.h"
#include "U_Principal.h"

using namespace ProgramaTeste;

namespace {

TEST(Offline, TheMainWindowOpensAtOnceWithTheOfflineItems) {
    struct Caso {
        const char* nome;
        TParamBD bd;
    };
    TParamBD odac = BancoTeste();
    odac.TipoConector = QStringLiteral("tcbdODAC");
    const Caso casos[] = {{"a server that does not exist", BancoInexistente()},
                          {"a connector without an access path", odac}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TPrograma programa;
        programa.GravarIni(k.bd);
        TRespostas respostas;
        // A reconnection loop would wait without limit: the ctest timeout reports it.
        TDM_Dados dm;
        EXPECT_FALSE(dm.ConexaoOk);
        TRoteiroLogin roteiro([](TF_Login& l) { l.BB_Logar()->click(); });
        TF_Principal principal;
        principal.FormCreate();
        principal.show();
        EXPECT_TRUE(roteiro.Executou());

        const TRecDadosLogin& d = dm.DadosLogin;
        EXPECT_EQ(d.chave_licenca, QStringLiteral("00000000000000"));
        EXPECT_EQ(d.cod_usuario, QStringLiteral("0"));
        EXPECT_EQ(d.nome_usuario, QStringLiteral("Nenhum"));
        EXPECT_TRUE(d.cod_contribuinte.isEmpty());
        EXPECT_EQ(d.nom_contribuinte, QStringLiteral("Nenhum"));

        QStringList habilitados;
        for (QAction* a : principal.MM_Principal()->Folhas())
            if (!a->objectName().isEmpty() && a->isEnabled())
                habilitados.append(a->objectName());
        EXPECT_EQ(habilitados,
                  (QStringList{QStringLiteral("MI_Configuracoes"), QStringLiteral("MI_LogOff"),
                               QStringLiteral("MI_Sair")}));
        EXPECT_FALSE(
            principal.MM_Principal()->Acao(QStringLiteral("MI_VorstalTools"))->isVisible());

        // Two ticks of the watchdog: no box, no further start-up line.
        QTimer* vigia = principal.T_CheckConection();
        EXPECT_EQ(vigia->interval(), 5000);
        for (int tique = 0; tique < 2; ++tique)
            QMetaObject::invokeMethod(vigia, "timeout");
        EXPECT_TRUE(respostas.Mensagens().isEmpty()) << respostas.Textos().join('\n').toStdString();
        EXPECT_EQ(programa.LinhasLogCom(QStringLiteral("[TFDados] ")).size(), 1);
        EXPECT_EQ(principal.SP_Usuario()->text(), QStringLiteral("Usuário: 0 - Nenhum"));
        principal.close();
    }
}

}  // namespace
