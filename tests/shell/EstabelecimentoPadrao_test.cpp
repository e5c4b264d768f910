// The default establishment: the logged taxpayer's establishments offered, the stored one
// selected, and "Gravar" rewriting only its own INI key.

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QPushButton>

#include "TesteCadastro.h"
#include "U_ArquivoIni.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_Estabelecimento.h"
#include "U_LookupComboVorstal.h"
#include "U_ProcGravarEstabelecimentoIni.h"

namespace {

// The first establishment of this taxpayer has the same code as the taxpayer itself, so one
// constant serves as both keys in the inserts and checks.
const QString kContribuinte = QStringLiteral("61222333000100");
const QString kFilial = QStringLiteral("61222333000290");
const QString kOutroContribuinte = QStringLiteral("71222333000100");

// Opens the real window over two taxpayers: one with a head office and a branch, the other with a
// single establishment. Each test writes a code to the INI file, opens the window through Abrir,
// acts on its controls and reads the file back. The second taxpayer supplies a code that exists
// but must not be offered.
class EstabelecimentoPadrao : public TesteCadastroBase {
  protected:
    void SetUp() override {
        TesteCadastroBase::SetUp();
        // Establishments are deleted before the taxpayers and municipality they refer to, and
        // inserted after them. The branch goes in before the head office, so the order seen in the
        // combo cannot come from insertion.
        SQL(QStringLiteral(
                "delete from tab_festabelecimento where cod_fcontribuinte in ('%1', '%3');"
                "delete from tab_fcontribuinte where cod_fcontribuinte in ('%1', '%3');"
                "delete from tab_fmunicipio where cod_fmunicipio = 3550308;"
                "insert into tab_fmunicipio values (3550308, 'São Paulo', date '2000-01-01');"
                "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, "
                "flg_ind_ativ, flg_inc_trib, cnpj_licenca) values "
                "('%1', 'Matriz Ltda', '1', '1', '11222333000181'),"
                "('%3', 'Outra SA', '1', '1', '11222333000181');"
                "insert into tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
                "nom_estabelecimento, cod_fmunicipio, flg_perfil) values "
                "('%1', '%2', 'Filial Centro', 3550308, 'B'),"
                "('%1', '%1', 'Matriz Ltda', 3550308, 'A'),"
                "('%3', '%3', 'Outra SA', 3550308, 'A');")
                .arg(kContribuinte, kFilial, kOutroContribuinte));
        // The window lists the establishments of the logged taxpayer, so this has to be set before
        // Abrir creates it.
        DM_Dados->DadosLogin.cod_contribuinte = kContribuinte;
    }
    void TearDown() override {
        // The window goes before the base class takes down what it uses. If it has already closed
        // itself, the pointer is null and the delete does nothing.
        delete janela_.data();
        TesteCadastroBase::TearDown();
    }
    TF_ProcGravarEstabelecimentoIni* Abrir(const QString& guardado) {
        // The key is written before the window exists, so that the window finds it when it selects
        // the stored establishment.
        EscreverIni(QStringLiteral("PARAMETROPADRAO"), QStringLiteral("COD_FESTABELECIMENTO"),
                    guardado);
        janela_ = TF_ProcessamentoPadrao::Criar<TF_ProcGravarEstabelecimentoIni>();
        janela_->show();
        return janela_;
    }
    // Returns the raw bytes, so a comparison also covers line ends and line order. A file that
    // cannot be opened gives an empty array.
    QByteArray Ini() const {
        QFile f(DM_Dados->ArquivoIni()->ArquivoCompleto());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Becomes null by itself when the window is destroyed, which is how a test can tell that
    // saving closed it.
    QPointer<TF_ProcGravarEstabelecimentoIni> janela_;
};

TEST_F(EstabelecimentoPadrao, TheComboOffersTheTaxpayersEstablishmentsAndShowsTheStoredOne) {
    TF_ProcGravarEstabelecimentoIni* f = Abrir(kFilial);
    EXPECT_EQ(f->CB_Estabelecimento->Items(),
              (QStringList{kContribuinte + QStringLiteral(" - Matriz Ltda - Perfil A"),
                           kFilial + QStringLiteral(" - Filial Centro - Perfil B")}));
    EXPECT_EQ(f->CB_Estabelecimento->Value(), kFilial);
    delete janela_.data();

    f = Abrir(kOutroContribuinte);
    // The stored code belongs to the other taxpayer and is not in the list, so nothing is selected
    // and the value is empty.
    EXPECT_EQ(f->CB_Estabelecimento->ItemIndex(), -1) << "another taxpayer's establishment";
    EXPECT_TRUE(f->CB_Estabelecimento->Value().isEmpty());
    f->CB_Estabelecimento->SetValue(kContribuinte);
    f->BB_Gravar->click();
    EXPECT_EQ(LerIni(QStringLiteral("PARAMETROPADRAO"), QStringLiteral("COD_FESTABELECIMENTO")),
              kContribuinte);
}

TEST_F(EstabelecimentoPadrao, NothingChosenIsRefusedUnlessBlankIsAcceptedAndThenOnlyTheKeyChanges) {
    TF_ProcGravarEstabelecimentoIni* f = Abrir(kOutroContribuinte);
    // Taken after Abrir, which itself writes the key, so that later differences come from the
    // window alone.
    const QByteArray antes = Ini();
    f->BB_Gravar->click();
    // Stops the test here if there is no message, since last() may not be called on an empty list.
    ASSERT_FALSE(msg_->Mensagens().isEmpty());
    EXPECT_EQ(msg_->Mensagens().last().Texto,
              QStringLiteral("O Estabelecimento é de preenchimento obrigatório"));
    EXPECT_EQ(msg_->Mensagens().last().Tipo, tmpAlerta);
    EXPECT_EQ(Ini(), antes);
    EXPECT_FALSE(janela_.isNull());

    f->CK_EstabelecimentoEmBranco->click();
    EXPECT_EQ(msg_->Mensagens().last().Texto,
              QStringLiteral("Aceitar Estabelecimento em Branco selecionado."));
    f->BB_Gravar->click();
    // Splitting at the line feed leaves the carriage return at the end of each piece, which is why
    // the emptied key is expected as "COD_FESTABELECIMENTO=\r".
    const QList<QByteArray> linhasAntes = antes.split('\n');
    const QList<QByteArray> linhasDepois = Ini().split('\n');
    ASSERT_EQ(linhasDepois.size(), linhasAntes.size());
    for (qsizetype i = 0; i < linhasAntes.size(); ++i) {
        if (linhasAntes[i].startsWith("COD_FESTABELECIMENTO="))
            EXPECT_EQ(linhasDepois[i], QByteArray("COD_FESTABELECIMENTO=\r"));
        else
            EXPECT_EQ(linhasDepois[i], linhasAntes[i]) << "line " << i;
    }
    // Deferred deletes wait for an event loop, and none runs here, so they are delivered by hand
    // before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(janela_.isNull()) << "the window closed after saving";
}

TEST_F(EstabelecimentoPadrao, TheLookupMatchesTheDescriptionInAnyCase) {
    // Returns the key and municipality of each match, so one comparison covers both the filter and
    // the joined city name.
    const auto chaves = [](const QString& valor) {
        TClientDataSet ds;
        DM_Dados->ConexaoServidor()->AbrirSQL(
            TEstabelecimento::SQLComboEstabelecimento(kContribuinte, valor), ds);
        QStringList l;
        for (ds.First(); !ds.Eof(); ds.Next())
            l << ds.FieldByName(QStringLiteral("CHAVE_COMBO"))->AsString() + QLatin1Char(' ') +
                     ds.FieldByName(QStringLiteral("DES_MUNICIPIO"))->AsString();
        return l;
    };
    const QStringList ambos = {kContribuinte + QStringLiteral(" São Paulo"),
                               kFilial + QStringLiteral(" São Paulo")};
    EXPECT_EQ(chaves(QString()), ambos);
    // A lone "%" counts as no filter, just like the empty text above.
    EXPECT_EQ(chaves(QStringLiteral("%")), ambos);
    EXPECT_EQ(chaves(QStringLiteral("fIlIaL")),
              QStringList{kFilial + QStringLiteral(" São Paulo")});
    // The profile is part of the searched text, as "Perfil B" stands in the combo description and
    // not in the establishment's name.
    EXPECT_EQ(chaves(QStringLiteral("perfil b")),
              QStringList{kFilial + QStringLiteral(" São Paulo")});
    EXPECT_EQ(chaves(QStringLiteral("Outra")), QStringList());
    // The quotes must stay part of the searched text. If they ended the SQL literal, the added
    // condition would be true and rows would come back.
    EXPECT_EQ(chaves(QStringLiteral("x' or 'a'='a")), QStringList());
}

}  // namespace
