/*
 * Runs the form that registers the accounts of the chart: it binds editors to the current row,
 * completes account numbers by the mask of the accounting year and prints the list. Much of the
 * work happens on leaving a field, when the event filter calls the year, account or reduced-number
 * handler, which write to the row in CDS_Dados. The year has to be in the row first, because
 * masks, parents and next numbers are looked up by it. Num_Reduzido_Ant, Conta_Ant,
 * Cod_Exercicio_Contabil_Ant and AnoSelecionado carry values from one step or record to the next.
 */
#include "U_CadContaContabil.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>

#include "U_ComboVorstal.h"
#include "U_ConexaoServidor.h"
#include "U_ContaContabil.h"
#include "U_ContaRef.h"
#include "U_DBEditVorstal.h"
#include "U_DM_Dados.h"
#include "U_ExercicioContabil.h"
#include "U_Field.h"
#include "U_FuncoesBasicas.h"
#include "U_FuncoesVisuais.h"
#include "U_ImpressaoCadastro.h"
#include "U_LookupComboVorstal.h"
#include "U_MaskControl.h"
#include "U_VorstalException.h"

namespace {

// Closing sentence shared by the alerts for a missing criterion and for a repeated reduced number.
const QString kCorrecao = QStringLiteral("Por favor, faça a correção antes de continuar.");

}  // namespace

TF_CadContaContabil::TF_CadContaContabil(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadContaContabil"));
    LC_COD_EXERCICIO_CONTABIL = NovoLookup(QStringLiteral("LC_COD_EXERCICIO_CONTABIL"),
                                           QStringLiteral("COD_EXERCICIO_CONTABIL"),
                                           QStringLiteral("Exercício Contábil"), 0);
    // The query is built in a callback, so the taxpayer is read when the list loads and not when
    // the form is created.
    LC_COD_EXERCICIO_CONTABIL->SetOnCarregarListaOpcoes([this](QString& SQL, const QString& Valor) {
        SQL = TExercicioContabil::SQLComboExercicioContabil(Valor, Contribuinte());
    });
    LC_COD_EXERCICIO_CONTABIL->SetOnCarregarListaOpcoesEdit(
        [this](QString& SQL, const QString& Valor) {
            // With a blank value there is no key to look up, and SQL is left as it came in.
            if (!Valor.trimmed().isEmpty())
                SQL = TExercicioContabil::SQLComboExercicioContabilChave(Valor, Contribuinte());
        });
    E_DES_CONTA_CONTABIL =
        NovoEdit(QStringLiteral("E_DES_CONTA_CONTABIL"), QStringLiteral("DES_CONTA_CONTABIL"),
                 QStringLiteral("Descrição"));
    E_DES_NUM_CONTA_CONTABIL =
        NovoEdit(QStringLiteral("E_DES_NUM_CONTA_CONTABIL"),
                 QStringLiteral("DES_NUM_CONTA_CONTABIL"), QStringLiteral("Conta Contábil"));
    // Digits, and "." between the groups (the editor shows the separators of the year's mask).
    E_DES_NUM_CONTA_CONTABIL->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9.]*")), E_DES_NUM_CONTA_CONTABIL));
    E_DES_NUM_REDUZIDO = NovoEdit(QStringLiteral("E_DES_NUM_REDUZIDO"),
                                  QStringLiteral("DES_NUM_REDUZIDO"), QStringLiteral("Reduzido"));
    LC_COD_CONTA_CONTABIL_PAI = NovoLookup(QStringLiteral("LC_COD_CONTA_CONTABIL_PAI"),
                                           QStringLiteral("COD_CONTA_CONTABIL_PAI"),
                                           QStringLiteral("Conta Contábil Pai"), 3);
    LC_COD_CONTA_CONTABIL_PAI->SetOnCarregarListaOpcoes([this](QString& SQL, const QString& Valor) {
        // Ano() is evaluated at load time, so the parents offered belong to the year of the row
        // being edited.
        SQL = TContaContabil::SQLComboContaContabil(Valor, Contribuinte(), Ano());
    });
    LC_COD_CONTA_CONTABIL_PAI->SetOnCarregarListaOpcoesEdit(
        [this](QString& SQL, const QString& Valor) {
            if (!Valor.trimmed().isEmpty())
                SQL = TContaContabil::SQLComboContaContabilChave(Valor, Contribuinte(), Ano());
        });
    E_COD_GRAU =
        NovoEdit(QStringLiteral("E_COD_GRAU"), QStringLiteral("COD_GRAU"), QStringLiteral("Grau"));
    LC_COD_CONTA_REF =
        NovoLookup(QStringLiteral("LC_COD_CONTA_REF"), QStringLiteral("COD_CONTA_REF"),
                   QStringLiteral("Plano Referenciado"), 0);
    LC_COD_CONTA_REF->SetOnCarregarListaOpcoes([this](QString& SQL, const QString& Valor) {
        SQL = TContaRef::SQLComboContaRef(Valor, Contribuinte());
    });
    LC_COD_CONTA_REF->SetOnCarregarListaOpcoesEdit([this](QString& SQL, const QString& Valor) {
        if (!Valor.trimmed().isEmpty())
            SQL = TContaRef::SQLComboContaRefChave(Valor, Contribuinte());
    });
    DBC_COD_NAT_CC = new TDBComboBoxVorstal(P_Dados());
    DBC_COD_NAT_CC->setObjectName(QStringLiteral("DBC_COD_NAT_CC"));
    DBC_COD_NAT_CC->SetDataSource(DS_Dados());
    DBC_COD_NAT_CC->SetDataField(QStringLiteral("COD_NAT_CC"));
    // CDS_Combo has to be filled before the combo box is built from it. It is also needed later:
    // leaving the account number searches it for the nature suggested by the parent.
    TContaContabil::MontarDataSetTipoNaturezaContaContabil(&CDS_Combo);
    FuncoesVisuais::MontarDBComboBox(CDS_Combo, *DBC_COD_NAT_CC);
    AdicionarEditor(DBC_COD_NAT_CC, QStringLiteral("Código de Natureza da Conta Contábil"));

    CB_ImprimirTudo =
        new QCheckBox(QStringLiteral("Imprimir Tudo"), CB_AutoIncluir()->parentWidget());
    CB_ImprimirTudo->setObjectName(QStringLiteral("CB_ImprimirTudo"));
    // The parent widget may have no layout; the check box then still belongs to it but is not
    // placed by a layout.
    if (QLayout* opcoes = CB_AutoIncluir()->parentWidget()->layout())
        opcoes->addWidget(CB_ImprimirTudo);
    // setChecked does not emit clicked, so setting these defaults does not run
    // CB_AutoIncluirClick; that handler answers to the user's click.
    CB_AutoIncluir()->setChecked(true);
    CB_PeriodoAuto()->setChecked(true);
    CB_MesPeriodoAutomatico()->hide();
    connect(CB_AutoIncluir(), &QCheckBox::clicked, this,
            [this] { FuncoesVisuais::Protegido([this] { CB_AutoIncluirClick(); }); });
    // These editors have work to do on losing focus, and eventFilter tells them apart by their
    // pointers.
    for (QWidget* w : {static_cast<QWidget*>(LC_COD_EXERCICIO_CONTABIL),
                       static_cast<QWidget*>(E_DES_NUM_CONTA_CONTABIL),
                       static_cast<QWidget*>(E_DES_NUM_REDUZIDO)})
        w->installEventFilter(this);

    FColunasLista = {QStringLiteral("COD_CONTA_CONTABIL"),     QStringLiteral("DES_CONTA_CONTABIL"),
                     QStringLiteral("DES_NUM_CONTA_CONTABIL"), QStringLiteral("DES_NUM_REDUZIDO"),
                     QStringLiteral("DES_EXERCICIO_CONTABIL"), QStringLiteral("DES_NAT_CC"),
                     QStringLiteral("DES_NUM_CONTA_REF"),      QStringLiteral("COD_GRAU")};
}

void TF_CadContaContabil::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TContaContabil::staticMetaObject,
                     QStringLiteral("Módulo de Cadastro de Plano de Contas"),
                     QStringLiteral("ContaContabil"), QStringLiteral("cod_exercicio_contabil"));
}

// ------------------------------------------------------------------ row and year

TContaContabil* TF_CadContaContabil::Conta() const {
    // The result is null when the form has no business object or one of another class, so the
    // handlers test it before use.
    return qobject_cast<TContaContabil*>(ObjetoNegocioFormulario());
}

QString TF_CadContaContabil::Contribuinte() const {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString();
}

qint64 TF_CadContaContabil::Ano() const {
    // 0 stands for no year: a closed dataset, an absent field or a null value. The handlers that
    // depend on the year return when they get it.
    const TField* f = CDS_Dados()->Active()
                          ? CDS_Dados()->FindField(QStringLiteral("COD_EXERCICIO_CONTABIL"))
                          : nullptr;
    return f == nullptr || f->IsNull() ? 0 : f->AsLargeInt();
}

QString TF_CadContaContabil::NumeroDaLinha() const {
    const TField* f = CDS_Dados()->Active()
                          ? CDS_Dados()->FindField(QStringLiteral("DES_NUM_CONTA_CONTABIL"))
                          : nullptr;
    return f == nullptr ? QString() : f->AsString();
}

void TF_CadContaContabil::DefinirNumero(const QString& Numero) {
    if (TField* f = CDS_Dados()->FindField(QStringLiteral("DES_NUM_CONTA_CONTABIL")))
        f->SetAsString(Numero);
}

QString TF_CadContaContabil::ProximaConta(const QString& Numero) {
    try {
        // Conta() is dereferenced here, so the caller must have checked it and loaded its mascara.
        // An alert is shown to the user and the number comes back unchanged, which lets callers
        // use the result in both cases.
        return TContaContabil::ObterProximaConta2(Contribuinte(), Ano(), Numero, Conta()->mascara,
                                                  ConexaoServidor());
    } catch (const EVorstalAlert& e) {
        FuncoesVisuais::mensagem(e.Message, e.Message2, tmpAlerta);
        return Numero;
    }
}

// The number field shows the year's separators; its value keeps the digits alone.
void TF_CadContaContabil::AjustarMascaraNumero() {
    // Without a year there is no mask to look up, and the field and the editor stay as they are.
    if (Ano() == 0)
        return;
    if (TField* f = CDS_Dados()->FindField(QStringLiteral("DES_NUM_CONTA_CONTABIL")))
        f->SetEditMask(
            TMaskControl::LerMascaraDoExercicio(Contribuinte(), Ano(), ConexaoServidor(), false));
    // The width is kept because E_DES_NUM_REDUZIDOExit pads the number to it; that handler takes 0
    // as not loaded yet.
    FTamanhoReduzido =
        TMaskControl::PegarTamanhoNumeroReduzido(Contribuinte(), Ano(), ConexaoServidor());
    E_DES_NUM_REDUZIDO->setMaxLength(FTamanhoReduzido);
}

bool TF_CadContaContabil::eventFilter(QObject* Objeto, QEvent* Evento) {
    // Qt has already moved the focus when FocusOut arrives, so focusWidget() is the widget that
    // receives it. Going to the close button skips the handlers, so cancelling is not held up by
    // an alert or by the focus being pulled back. Outside insertion and alteration there is no row
    // to complete.
    if (Evento->type() == QEvent::FocusOut && QApplication::focusWidget() != BB_Fechar() &&
        (TipoOperacao() == toInclusao || TipoOperacao() == toAlteracao)) {
        if (Objeto == LC_COD_EXERCICIO_CONTABIL)
            FuncoesVisuais::Protegido([this] { LC_COD_EXERCICIO_CONTABILExit(); });
        else if (Objeto == E_DES_NUM_CONTA_CONTABIL)
            FuncoesVisuais::Protegido([this] { E_DES_NUM_CONTA_CONTABILExit(); });
        else if (Objeto == E_DES_NUM_REDUZIDO)
            FuncoesVisuais::Protegido([this] { E_DES_NUM_REDUZIDOExit(); });
    }
    // The event goes on to the base filter in every case; the handlers above do not consume it.
    return TF_CadTabelaCodigo::eventFilter(Objeto, Evento);
}

// ------------------------------------------------------------------ list

QString TF_CadContaContabil::AplicarFiltroPeriodo(const QString& strSQL) {
    // With the automatic period off the list query passes unchanged; otherwise it is rewritten for
    // the year in the period box.
    if (!CB_PeriodoAuto()->isChecked())
        return strSQL;
    return TContaContabil::SQLFiltroUltimoAno(strSQL, S_AnoPeriodoAutomatico()->value(),
                                              Contribuinte());
}

// ------------------------------------------------------------------ handlers

void TF_CadContaContabil::BB_IncluirClick() {
    // Taken before the base starts the new row, so the account under the cursor becomes the
    // starting point for the next number.
    const QString numero = NumeroDaLinha();
    TF_CadTabelaCodigo::BB_IncluirClick();
    TClientDataSet* ds = CDS_Dados();
    DefinirNumero(numero);
    ds->FieldByName(QStringLiteral("COD_FCONTRIBUINTE"))->SetAsString(Contribuinte());
    ds->FieldByName(QStringLiteral("COD_CONTA_CONTABIL_PAI"))->SetAsLargeInt(0);
    // A new row has no earlier reduced number, so E_DES_NUM_REDUZIDOExit answers a duplicate by
    // emptying the field.
    Num_Reduzido_Ant.clear();
    HabilitarFramesFilhos(QStringLiteral("COD_CONTA_CONTABIL;COD_CONTA_CONTABIL_PAI;"), false,
                          false);
    LC_COD_CONTA_CONTABIL_PAI->setEnabled(false);
    // The year is derived from the period box and not typed, and the lookup is locked below. It is
    // kept in AnoSelecionado so that SincronizarPeriodo can bring the box to it afterwards.
    AnoSelecionado = TExercicioContabil::PegarUltimoPeriodo(
        Contribuinte(), S_AnoPeriodoAutomatico()->value(), ConexaoServidor());
    ds->FieldByName(QStringLiteral("COD_EXERCICIO_CONTABIL"))->SetAsLargeInt(AnoSelecionado);
    LC_COD_EXERCICIO_CONTABIL->SetarValorPadrao(TExercicioContabil::SQLComboExercicioContabilChave(
        QString::number(AnoSelecionado), Contribuinte()));
    LC_COD_EXERCICIO_CONTABIL->setEnabled(false);
    // The lookup is filled by code and disabled, so no loss of focus will run its handler. It is
    // called by hand once the year is in the row, since it reads the year through Ano(), and it
    // sets the mask and the proposed number.
    LC_COD_EXERCICIO_CONTABILExit();
    if (E_DES_NUM_CONTA_CONTABIL->isEnabled())
        E_DES_NUM_CONTA_CONTABIL->setFocus();
}

void TF_CadContaContabil::LC_COD_EXERCICIO_CONTABILExit() {
    TContaContabil* conta = Conta();
    const qint64 ano = Ano();
    if (conta == nullptr || ano == 0)
        return;
    // The mask has to be loaded before ProximaConta, which reads it from the object.
    conta->mascara = TMaskControl::LerMascaraDoExercicioPorTipo(Contribuinte(), ano,
                                                                tmContaContabil, ConexaoServidor());
    // Remembered for BB_GravarClick, which puts the same year into the next row of a chained
    // insertion.
    Cod_Exercicio_Contabil_Ant = ano;
    DefinirNumero(ProximaConta(NumeroDaLinha()));
    // In alteration the object copies the row after the number was set, so it holds the new one.
    // In insertion the row gets its taxpayer and year, and the editor the mask of that year.
    if (TipoOperacao() == toAlteracao) {
        conta->DataSetToAtributoFixo(CDS_Dados());
    } else if (TipoOperacao() == toInclusao) {
        CDS_Dados()->FieldByName(QStringLiteral("COD_FCONTRIBUINTE"))->SetAsString(Contribuinte());
        CDS_Dados()->FieldByName(QStringLiteral("COD_EXERCICIO_CONTABIL"))->SetAsLargeInt(ano);
        AjustarMascaraNumero();
    }
}

void TF_CadContaContabil::E_DES_NUM_CONTA_CONTABILExit() {
    TContaContabil* conta = Conta();
    const qint64 ano = Ano();
    if (conta == nullptr || ano == 0)
        return;
    // The mask is read here if no earlier handler loaded it. If the year has none, the number
    // cannot be divided into groups and the row is left alone.
    if (conta->mascara.trimmed().isEmpty())
        conta->mascara = TMaskControl::LerMascaraDoExercicioPorTipo(
            Contribuinte(), ano, tmContaContabil, ConexaoServidor());
    const QString mascara = conta->mascara;
    if (mascara.trimmed().isEmpty())
        return;
    const QString digitado = E_DES_NUM_CONTA_CONTABIL->text().trimmed();
    QString texto = digitado;
    // The year's criterion applies to new accounts. Without one there is no rule to number them
    // by, so the user is told and the operation ends through BB_FecharClick.
    if (TipoOperacao() == toInclusao) {
        const QString criterio =
            TExercicioContabil::PegarCriterioPlanoContas(Contribuinte(), ano, ConexaoServidor());
        if (criterio.trimmed().isEmpty()) {
            FuncoesVisuais::mensagem(
                QStringLiteral("Critério para o Cadastro do Plano de Contas inválido!"),
                QStringLiteral("O Critério para o Cadastro do Plano de Contas") +
                    QLatin1Char('\n') +
                    QStringLiteral("em Cadastro de Exercício Contábil não está preenchido.") +
                    QLatin1Char('\n') + kCorrecao,
                tmpAlerta);
            BB_FecharClick();
            return;
        }
        // Under tccpcPlanoCompleto the typed number is the starting point for finding the next
        // account; under any other criterion it is kept and completed group by group.
        if (criterio ==
            TExercicioContabil::TipoCriterioCadastroPlanoContasToString(tccpcPlanoCompleto))
            texto = ProximaConta(digitado);
        else
            texto = TMaskControl::CompletarComZerosPorGrupo(digitado, mascara, QStringLiteral("E"));
    }
    // This completion also covers the number found by ProximaConta and the one typed in an
    // alteration, which have not been through it above. The separators are removed because the row
    // holds digits alone.
    const QString completa = TMaskControl::GerarContaSemMascara(
        TMaskControl::CompletarComZerosPorGrupo(texto, mascara, QStringLiteral("E")));
    const int grupos = int(TMaskControl::PegarMascaraPrincipal(mascara)
                               .split(QLatin1Char('.'), Qt::SkipEmptyParts)
                               .size());
    Conta_Ant = TMaskControl::GerarContaSemMascara(
        TMaskControl::ZerarGrupoDaConta(completa, grupos, mascara));
    TClientDataSet* ds = CDS_Dados();
    const qint64 codigo = ds->FieldByName(QStringLiteral("COD_CONTA_CONTABIL"))->AsLargeInt();
    const int grau = TMaskControl::PegarGrauConta(completa, mascara, Contribuinte(), ano, codigo,
                                                  ConexaoServidor());
    // The row receives the completed number and the year before the object copies it; the other
    // order would leave the object with the old values.
    DefinirNumero(completa);
    ds->FieldByName(QStringLiteral("COD_EXERCICIO_CONTABIL"))->SetAsLargeInt(ano);
    conta->DataSetToAtributoFixo(ds);
    // The search for the parent supplies anterior, and ObterProximoReduzido works from it, so the
    // parent has to be looked up first.
    QString anterior;
    const qint64 pai = conta->PegarContaPai(Contribuinte(), completa, ano, mascara, anterior);
    ds->FieldByName(QStringLiteral("COD_CONTA_CONTABIL_PAI"))->SetAsLargeInt(pai);
    // A reduced number is proposed for a new account whose field is blank; one already typed is
    // kept.
    if (TipoOperacao() == toInclusao && E_DES_NUM_REDUZIDO->text().trimmed().isEmpty())
        ds->FieldByName(QStringLiteral("DES_NUM_REDUZIDO"))
            ->SetAsString(TContaContabil::ObterProximoReduzido(Contribuinte(), anterior, ano,
                                                               ConexaoServidor()));
    const QString natureza = TContaContabil::PegarNaturezaDoPai(completa, mascara, Contribuinte(),
                                                                pai, ano, ConexaoServidor());
    // The nature is taken over if the combo box offers it; otherwise the row keeps the one it had.
    if (CDS_Combo.Locate(QStringLiteral("CHAVE_COMBO"), natureza))
        ds->FieldByName(QStringLiteral("COD_NAT_CC"))->SetAsString(natureza);
    // The user cannot choose the parent, because its lookup is disabled in insertion and
    // alteration, so the code gives it the account to show.
    LC_COD_CONTA_CONTABIL_PAI->SetarValorPadrao(
        TContaContabil::SQLComboContaContabilChave(QString::number(pai), Contribuinte(), ano));
    ds->FieldByName(QStringLiteral("COD_GRAU"))->SetAsLargeInt(grau);
}

void TF_CadContaContabil::E_DES_NUM_REDUZIDOExit() {
    TContaContabil* conta = Conta();
    const qint64 ano = Ano();
    if (conta == nullptr || ano == 0)
        return;
    QString texto = E_DES_NUM_REDUZIDO->text().trimmed();
    if (FTamanhoReduzido == 0)
        AjustarMascaraNumero();
    // Zeros are added on the left: with a width of 5, 123 becomes 00123 and a blank field 00000.
    // Text longer than the width is not cut.
    texto = texto.rightJustified(FTamanhoReduzido, QLatin1Char('0'));
    TField* reduzido = CDS_Dados()->FieldByName(QStringLiteral("DES_NUM_REDUZIDO"));
    // An unchanged number skips the search, so an account being altered is not reported as a
    // duplicate of itself.
    if (texto != Num_Reduzido_Ant &&
        conta->NumeroReduzidoJaExiste(Contribuinte(), texto, ano, TipoOperacao())) {
        FuncoesVisuais::mensagem(QStringLiteral("Número reduzido já cadastrado!"), kCorrecao,
                                 tmpAlerta);
        // Field and editor both return to the earlier number, and the focus goes back so that
        // another can be typed.
        reduzido->SetAsString(Num_Reduzido_Ant);
        E_DES_NUM_REDUZIDO->setText(Num_Reduzido_Ant);
        E_DES_NUM_REDUZIDO->setFocus();
        return;
    }
    reduzido->SetAsString(texto);
}

void TF_CadContaContabil::BB_AlterarClick() {
    TF_CadTabelaCodigo::BB_AlterarClick();
    // The base may not have entered alteration, or there may be no row; in both cases there is
    // nothing to prepare.
    if (TipoOperacao() != toAlteracao || !CDS_Dados()->Active() || CDS_Dados()->IsEmpty())
        return;
    // Stored before the user can edit, as the value that E_DES_NUM_REDUZIDOExit compares with and
    // restores.
    Num_Reduzido_Ant = CDS_Dados()->FieldByName(QStringLiteral("DES_NUM_REDUZIDO"))->AsString();
    DBG_DadosDblClick();
}

void TF_CadContaContabil::DBG_DadosDblClick() {
    // Outside alteration a double click is left to the base. BB_AlterarClick calls this method
    // once alteration has begun, and the rest then prepares mask, object and editors.
    if (TipoOperacao() != toAlteracao) {
        TF_CadTabelaCodigo::DBG_DadosDblClick();
        return;
    }
    if (TContaContabil* conta = Conta())
        conta->mascara =
            TMaskControl::LerMascaraDoExercicio(Contribuinte(), Ano(), ConexaoServidor(), false);
    AjustarMascaraNumero();
    if (TContaContabil* conta = Conta())
        conta->DataSetToAtributoFixo(CDS_Dados());
    HabilitarFramesFilhos(
        QStringLiteral("COD_CONTA_CONTABIL;COD_CONTA_CONTABIL_PAI;COD_EXERCICIO_CONTABIL;"), false,
        false);
    // Parent and year stay locked during alteration: the parent follows from the number, and the
    // year decides which mask and accounts apply.
    LC_COD_CONTA_CONTABIL_PAI->setEnabled(false);
    LC_COD_EXERCICIO_CONTABIL->setEnabled(false);
    if (E_DES_NUM_CONTA_CONTABIL->isEnabled())
        E_DES_NUM_CONTA_CONTABIL->setFocus();
}

void TF_CadContaContabil::BB_GravarClick() {
    const qint64 ano = Ano();
    // The account's code is requested at the moment of saving, so an insertion that is cancelled
    // before asks for none.
    if (TipoOperacao() == toInclusao && ObjetoNegocioFormulario() != nullptr) {
        CDS_Dados()
            ->FieldByName(QStringLiteral("COD_CONTA_CONTABIL"))
            ->SetAsLargeInt(ObjetoNegocioFormulario()->PegarProximoSequencial());
        Cod_Exercicio_Contabil_Ant = ano;
    }
    // Both values are copied before the base saves, because that call may change the operation,
    // and a handler running during it may rewrite Conta_Ant.
    const bool inclusao = TipoOperacao() == toInclusao;
    const QString contaAnterior = Conta_Ant;
    TF_CadTabelaCodigo::BB_GravarClick();
    TClientDataSet* ds = CDS_Dados();
    // An insertion that is still open after the save means that another account follows at once.
    // The new row then needs its year and starting number again.
    const bool encadeada = inclusao && TipoOperacao() == toInclusao &&
                           (ds->State() == dsInsert || ds->State() == dsEdit);
    if (encadeada && Cod_Exercicio_Contabil_Ant != 0) {
        ds->FieldByName(QStringLiteral("COD_EXERCICIO_CONTABIL"))
            ->SetAsLargeInt(Cod_Exercicio_Contabil_Ant);
        LC_COD_EXERCICIO_CONTABIL->SetarValorPadrao(
            TExercicioContabil::SQLComboExercicioContabilChave(
                QString::number(Cod_Exercicio_Contabil_Ant), Contribuinte()));
        // The year handler proposes a number of its own, so the earlier Conta_Ant is written after
        // it and is the one that stays. Leaving the number field then completes it.
        LC_COD_EXERCICIO_CONTABILExit();
        DefinirNumero(contaAnterior);
        if (E_DES_NUM_CONTA_CONTABIL->isEnabled())
            E_DES_NUM_CONTA_CONTABIL->setFocus();
    } else if (!encadeada) {
        SincronizarPeriodo();
    }
}

void TF_CadContaContabil::SincronizarPeriodo() {
    // Moves the period box to the year used by the insertion, so that AplicarFiltroPeriodo filters
    // by that year. An equal value is not set again.
    if (AnoSelecionado > 0 && AnoSelecionado != S_AnoPeriodoAutomatico()->value())
        S_AnoPeriodoAutomatico()->setValue(int(AnoSelecionado));
}

void TF_CadContaContabil::BB_FecharClick() {
    // The button serves for cancelling and for closing, and its caption tells which. It is read
    // before the base call, which may change it, and the ampersand is part of the comparison.
    const bool cancelando = BB_Fechar()->text() == QLatin1String("&Cancelar");
    TF_CadTabelaCodigo::BB_FecharClick();
    if (cancelando)
        SincronizarPeriodo();
}

void TF_CadContaContabil::BB_ExcluirClick() {
    if (CDS_Dados()->Active() && !CDS_Dados()->IsEmpty()) {
        const qint64 codigo =
            CDS_Dados()->FieldByName(QStringLiteral("COD_CONTA_CONTABIL"))->AsLargeInt();
        // Dependent accounts are looked for before the base deletes, since they would be left
        // pointing to a parent that no longer exists. With no row selected the click goes straight
        // to the base.
        if (TContaContabil::ContaTemFilho(Contribuinte(), Ano(), codigo, ConexaoServidor())) {
            FuncoesVisuais::mensagem(
                QStringLiteral("A conta selecionada possui conta(s) dependente(s) e não pode(m) "
                               "ser excluída(s)."),
                QStringLiteral("Apague a(s) conta(s) dependente(s) antes de continuar."),
                tmpAlerta);
            return;
        }
    }
    TF_CadTabelaCodigo::BB_ExcluirClick();
}

void TF_CadContaContabil::CB_AutoIncluirClick() {
    TContaContabil* conta = Conta();
    const qint64 ano = Ano();
    if (conta == nullptr || ano == 0 ||
        (TipoOperacao() != toInclusao && TipoOperacao() != toAlteracao))
        return;
    conta->mascara = TMaskControl::LerMascaraDoExercicioPorTipo(Contribuinte(), ano,
                                                                tmContaContabil, ConexaoServidor());
    // This changes the text of the editor and not the row. The mask is reloaded just before
    // because ProximaConta reads it from the object.
    E_DES_NUM_CONTA_CONTABIL->setText(ProximaConta(NumeroDaLinha()));
}

void TF_CadContaContabil::BB_ImprimirClick() {
    // The form goes to browse mode before the object is tested, so this happens even when nothing
    // is printed.
    FTipoOperacao = toBrowser;
    FTipoOperacaoAnterior = toBrowser;
    ConfigurarTela();
    auto* conta = Conta();
    if (conta == nullptr)
        return;
    if (CDS_Dados()->Active() && !CDS_Dados()->IsEmpty()) {
        const qint64 ano = S_AnoPeriodoAutomatico()->value();
        // With "Imprimir Tudo" checked the query takes no year; otherwise it gets the year of the
        // period box, not that of the current row. The result goes to CDS_Rel, so the list on the
        // screen is not replaced.
        ConexaoServidor()->AbrirSQL(CB_ImprimirTudo->isChecked() ? conta->SQLListaCadastro()
                                                                 : conta->SQLListaCadastro2(ano),
                                    CDS_Rel);
    }
    ImprimirListaCadastro(*this, QStringLiteral("ContaContabil"), &CDS_Rel);
}
