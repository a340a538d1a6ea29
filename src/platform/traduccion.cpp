#include "platform/traduccion.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace plataforma {

bool fbCargarTraduccionQt()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    // Loaded once, whatever the number of calls; the application owns it.
    if (app->findChild<QTranslator*>(QStringLiteral("traduccion_qtbase_es"), Qt::FindDirectChildrenOnly)) return true;
    auto* t = new QTranslator(app);
    t->setObjectName(QStringLiteral("traduccion_qtbase_es"));
    if (!t->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(t)) {
        delete t;
        return false;
    }
    return true;
}

}
