// The direct loads the movement import window queues: the schedule row of each model, its
// scope and period, the NCM rows of an inventory load, the refusal of a repeated load and the
// check-box rules of the SPED page.

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

#include "TesteJanelaImportacao.h"
#include "U_Agendamento.h"
#include "U_ComboVorstal.h"
#include "U_ListaFilhos.h"
#include "U_LookupComboVorstal.h"

namespace {

// Drives the import window through its own widgets and judges a load by the row it leaves in
// tab_fagendamento. The window, the connection and the recorded messages come from the base
// fixture. A load test calls Modelo to open a page, fills that page's fields, clicks
// btbCargaDireta and compares Agendamentos with the expected text. The last test never clicks that
// button: it checks how the boxes of one page drive each other.
const QString kAgeContribuinte = QStringLiteral("71222333000103");

class AgendamentoCarga : public TesteJanelaImportacao::Janela {
  protected:
    AgendamentoCarga() : Janela(kAgeContribuinte) {}

    // The tests use 0 for the SPED page, 1 for Sintegra and 2 for inventory; the number must match
    // the page whose fields are filled afterwards.
    void Modelo(int modelo) {
        janela_->SetTipoImportacao(2);
        janela_->SetModelo(modelo);
    }
    // The taxpayer's schedules as "type|status|start|end|scope", oldest first.
    QStringList Agendamentos() {
        TClientDataSet ds;
        // A null in one of these columns makes the whole || expression null, so a row without a
        // date cannot match an expected text. Ordering by idn_processamento lets a test take the
        // second load as element 1.
        c_->AbrirSQL(QStringLiteral("SELECT flg_tipo_processamento || '|' || flg_status_proc || "
                                    "'|' || to_char(dta_per_ini_param, 'YYYY-MM-DD') || '|' || "
                                    "to_char(dta_per_fin_param, 'YYYY-MM-DD') || '|' || "
                                    "par_abrangencia FROM tab_fagendamento WHERE "
                                    "cod_fcontribuinte = '%1' ORDER BY idn_processamento")
                         .arg(contribuinte_),
                     ds);
        QStringList r;
        for (ds.First(); !ds.Eof(); ds.Next())
            r << ds.Fields(0)->AsString();
        return r;
    }
    // Adds the item before selecting it, so the code does not depend on what the window loaded. In
    // the scope, 123 comes back padded with zeros on the left.
    static void Estabelecimento123(TComboValores* combo) {
        combo->AddItemValue(QStringLiteral("Filial 123"), QStringLiteral("123"));
        combo->SetValue(QStringLiteral("123"));
    }
};

}  // namespace

TEST_F(AgendamentoCarga, ASpedLoadOfEverythingIsQueuedOnce) {
    Modelo(0);
    auto& j = *janela_;
    EXPECT_TRUE(j.btbCargaDireta->isVisible());
    // Month and year alone fill the two day fields: March 2024 gives 01 and 31, which become the
    // row's period.
    j.cbxMes_Sped->SetValue(QStringLiteral("3"));
    j.speAno_Sped->setValue(2024);
    EXPECT_EQ(j.C_DiaIni_Sped->Text(), QStringLiteral("01"));
    EXPECT_EQ(j.C_DiaFim_Sped->Text(), QStringLiteral("31"));
    j.btbCargaDireta->click();
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Agendamento efetuado com Sucesso.")});
    const QStringList esperado{
        QStringLiteral("1|00|2024-03-01|2024-03-31|XXX00000000000000000ZQ00200004")};
    EXPECT_EQ(Agendamentos(), esperado);
    EXPECT_EQ(Valor(QStringLiteral("SELECT flg_tipo_agendamento || '|' || cod_usuario || '|' || "
                                   "cnpj_licenca FROM tab_fagendamento WHERE cod_fcontribuinte "
                                   "= '%1'")
                        .arg(contribuinte_)),
              QStringLiteral("0|2|") + contribuinte_);

    // Forgets the success message, so the count below covers the second click alone.
    msg_->Limpar();
    j.btbCargaDireta->click();
    ASSERT_EQ(Textos().size(), 1);
    EXPECT_TRUE(Textos()[0].startsWith(QStringLiteral("Agendamento NEGADO!")))
        << Textos()[0].toStdString();
    EXPECT_EQ(Agendamentos(), esperado);
}

TEST_F(AgendamentoCarga, ASintegraLoadOfOneEstablishmentsDocuments) {
    Modelo(1);
    auto& j = *janela_;
    j.ckbTodosEstabelecimentos_Sintegra->click();
    EXPECT_TRUE(j.CB_Estabelecimento_Sintegra->isEnabled());
    Estabelecimento123(j.CB_Estabelecimento_Sintegra);
    j.ckbMovtoECF_SINTEGRA->click();
    // Both boxes may not be unchecked.
    j.ckbDoctoFiscal_SINTEGRA->click();
    EXPECT_TRUE(j.ckbMovtoECF_SINTEGRA->isChecked());
    // After this click only the documents box is left checked, which is why the scope starts with
    // DFI where the unrestricted SPED load has XXX.
    j.ckbMovtoECF_SINTEGRA->click();
    EXPECT_TRUE(j.ckbDoctoFiscal_SINTEGRA->isChecked());
    EXPECT_FALSE(j.ckbMovtoECF_SINTEGRA->isChecked());
    j.cbxMesIni_Sintegra->SetValue(QStringLiteral("1"));
    j.speAnoIni_Sintegra->setValue(2024);
    // The end month supplies the last day: February 2024 is in a leap year, so the period runs to
    // 2024-02-29.
    j.cbxMesFim_Sintegra->SetValue(QStringLiteral("2"));
    j.speAnoFim_Sintegra->setValue(2024);
    j.btbCargaDireta->click();
    EXPECT_EQ(Agendamentos(), QStringList{QStringLiteral("1|00|2024-01-01|2024-02-29|"
                                                         "DFI00000000000123000ZQ00200004")});
}

TEST_F(AgendamentoCarga, AnInventoryLoadEndsOnTheDayOfItsMotive) {
    Modelo(2);
    auto& j = *janela_;
    Estabelecimento123(j.CB_Estabelecimento_Inventario);
    j.cbxMes_Inventario->SetValue(QStringLiteral("3"));
    j.speAno_Inventario->setValue(2024);
    EXPECT_EQ(j.speDia_Inventario->value(), 31);
    j.CB_Motivo_Inventario->SetValue(QStringLiteral("02"));
    EXPECT_FALSE(j.speDia_Inventario->isHidden());
    EXPECT_FALSE(j.P_AgendamentoNCM->isHidden());
    j.speDia_Inventario->setValue(15);
    TListaFilhos* ncm = j.Agendamento()->ListaAgendamentoNCM();
    // std::pair deduces const char* for both literals, so the two pairs have one type although the
    // codes differ in length, and the braces can form a list.
    for (const auto& [codigo, tipo] : {std::pair{"8471", "R"}, std::pair{"847130", "E"}}) {
        ncm->IncluirFilho();
        ncm->DataSetControle()
            ->FieldByName(QStringLiteral("COD_FNCM_PARCIAL"))
            ->SetAsString(QLatin1String(codigo));
        ncm->DataSetControle()
            ->FieldByName(QStringLiteral("FLG_TIPO"))
            ->SetAsString(QLatin1String(tipo));
        // Post completes the row opened by IncluirFilho before the next one is added or the load
        // is queued.
        ncm->DataSetControle()->Post();
    }
    j.btbCargaDireta->click();
    EXPECT_EQ(Agendamentos(),
              QStringList{QStringLiteral("1|00|2024-03-01|2024-03-15|INV00000000000123002")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT string_agg(cod_fncm_parcial || flg_tipo, ',' ORDER BY "
                                   "cod_fncm_parcial) FROM tab_fagendamento_ncm_inv WHERE "
                                   "cod_fcontribuinte = '%1'")
                        .arg(contribuinte_)),
              QStringLiteral("8471R,847130E"));

    // Motive 01 ends on the month's last day whatever the day field shows.
    j.CB_Motivo_Inventario->SetValue(QStringLiteral("01"));
    EXPECT_TRUE(j.speDia_Inventario->isHidden());
    // The 10 is set while the field is hidden and must not reach the row: the period ends on 31,
    // while under motive 02 the 15 was used. The motive also closes the scope, 002 before and 001
    // now.
    j.speDia_Inventario->setValue(10);
    j.btbCargaDireta->click();
    ASSERT_EQ(Agendamentos().size(), 2) << Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Agendamentos()[1], QStringLiteral("1|00|2024-03-01|2024-03-31|INV00000000000123001"));
}

TEST_F(AgendamentoCarga, AllEstablishmentsOnTheSpedPageMeansAllEcfUnits) {
    Modelo(0);
    auto& j = *janela_;
    // A click only toggles, so the starting state is asserted first; from an unchecked box the
    // steps below would run in reverse.
    ASSERT_TRUE(j.ckbTodosEstabelecimentos_Sped->isChecked());
    j.ckbTodosEstabelecimentos_Sped->click();
    EXPECT_TRUE(j.CB_Estabelecimento_SPED->isEnabled());
    EXPECT_TRUE(j.ckbTodosECF_Sped->isEnabled());
    j.ckbTodosECF_Sped->click();
    EXPECT_TRUE(j.CB_ECF_Sped->isEnabled());
    Estabelecimento123(j.CB_Estabelecimento_SPED);
    j.CB_ECF_Sped->AddItemValue(QStringLiteral("ECF 1"), QStringLiteral("1"));
    j.CB_ECF_Sped->SetValue(QStringLiteral("1"));

    j.ckbTodosEstabelecimentos_Sped->click();
    EXPECT_FALSE(j.CB_Estabelecimento_SPED->isEnabled());
    // The combo is emptied as well as disabled, so no earlier choice stays behind it.
    EXPECT_EQ(j.CB_Estabelecimento_SPED->Value(), QString());
    EXPECT_TRUE(j.ckbTodosECF_Sped->isChecked());
    EXPECT_FALSE(j.ckbTodosECF_Sped->isEnabled());
    EXPECT_FALSE(j.CB_ECF_Sped->isEnabled());
    EXPECT_EQ(j.CB_ECF_Sped->Value(), QString());
}
