#pragma once

// What the tests of the fiscal document window share: the item editors' fixture (a taxpayer with
// a branch, a participant, a product and its rates), windows of a kind created as the menu
// creates them, goods items entered through the window's frame, and stored documents.

#include <QPushButton>
#include <QToolButton>

#include "TesteItensJanela.h"
#include "U_CadDoctoFiscal.h"
#include "U_CadDoctoFiscalItem.h"
#include "U_DoctoFiscalItem.h"

class TesteDoctoFiscalJanela : public TesteItensJanelaBase {
  protected:
    // A window of the kind, created through its menu constructor and shown.
    TF_CadDoctoFiscal* AbrirDocto(const QString& Tipo) {
        TF_CadDoctoFiscal* f = TF_CadDoctoFiscal::CreateIncAuto(nullptr, Tipo);
        janelas_.push_back(f);
        f->show();
        return f;
    }
    static TField* CampoDocto(TF_CadDoctoFiscal* f, const char* Nome) {
        return f->CDS_Dados()->FieldByName(QString::fromLatin1(Nome));
    }
    static Currency Moeda(const char* Texto) {
        return Currency::FromString(QString::fromLatin1(Texto));
    }

    // The columns of a goods item of PRD1 worth `Valor`.
    static QList<std::pair<const char*, QVariant>> ColunasItem(double Valor, qint64 Cfop) {
        return {{"COD_FPRODUTO", QStringLiteral("PRD1")},
                {"COD_FTIPO_ATIV_ITEM", 0},
                {"QTD_ITEM", 1.0},
                {"UND_ITEM", QStringLiteral("UN")},
                {"VLR_ITEM", Valor},
                {"COD_FCST_ICMS", QStringLiteral("000")},
                {"COD_FCFOP", Cfop},
                {"COD_FCST_PIS", 1},
                {"COD_FCST_COFINS", 1},
                {"COD_FNCM", QStringLiteral("77000000")},
                {"COD_FTIPI", 0},
                {"COD_FPLANO_CONTAS", 0}};
    }

    // A goods item entered through the window's frame and confirmed in the item editor, with
    // further columns of its own.
    void IncluirItemDocto(TF_CadDoctoFiscal* f, double Valor,
                          const QList<std::pair<const char*, QVariant>>& Outros = {}) {
        const qint64 cfop = f->TipoDoctoAuto() == QLatin1String("3") ? 5102 : 1102;
        ASSERT_TRUE(NoEditor<TF_CadDoctoFiscalItem>(
            [&](TF_CadDoctoFiscalItem* ed) {
                for (const auto& [campo, valor] : ColunasItem(Valor, cfop) + Outros)
                    Campo(ed, campo)->SetValue(valor);
                ed->BB_Confirmar()->click();
                EXPECT_FALSE(ed->isVisible()) << "the item's checks refused the row";
            },
            [&] { f->FM_DoctoFiscalitem->TB_Incluir()->click(); }));
    }

    // A stored goods document of the system with items 1..n worth the values.
    TDoctoFiscal* DocumentoGuardado(const QString& Tipo, const QString& Sistema,
                                    const QList<double>& Valores) {
        TDoctoFiscal* d = Documento(Tipo);
        d->cod_fsistema = Sistema;
        TListaFilhos* itens = d->ListaDoctoFiscalItem();
        double total = 0;
        qint64 numero = 0;
        for (double v : Valores) {
            itens->IncluirFilho();
            TClientDataSet* ds = itens->DataSetControle();
            ds->FieldByName(QStringLiteral("COD_FDOCTO_FISCAL_ITEM"))->SetAsInteger(++numero);
            for (const auto& [campo, valor] :
                 ColunasItem(v, Tipo == QLatin1String("3") ? 5102 : 1102))
                ds->FieldByName(QLatin1String(campo))->SetValue(valor);
            ds->Post();
            total += v;
        }
        d->vlr_merc_serv = total;
        d->vlr_docto_fiscal = total;
        d->Incluir();
        return d;
    }

    // The stored document opened for alteration from the list (without its period filter).
    void AlterarGuardado(TF_CadDoctoFiscal* f, qint64 Codigo) {
        f->CB_PeriodoAuto()->setChecked(false);
        f->CarregarListaRegistros();
        ASSERT_TRUE(f->CDS_Dados()->Locate(QStringLiteral("COD_FDOCTO_FISCAL"), Codigo));
        // The button follows the list the window showed first (of the period filter).
        f->BB_AlterarClick();
        ASSERT_EQ(f->TipoOperacao(), toAlteracao) << UltimaMensagemDocto().toStdString();
    }
    QString UltimaMensagemDocto() const {
        if (msg_->Mensagens().isEmpty())
            return QString();
        return msg_->Mensagens().last().Texto + QLatin1Char('|') + msg_->Mensagens().last().Detalhe;
    }
};
