/*
 * Registers with the Tutorial found among its parents at creation, then strikes itself off that
 * list at the first trigger contact.
 */
#include "play/tutorial/TutorialCompletionChecker.h"

#include "play/tutorial/Tutorial.h"

void TutorialCompletionChecker::OnCreate() {
    m_sphere = GetComponent<engine::SphereCollider>();
    m_tutorial = GetComponentInParent<Tutorial>(true);
    if (m_tutorial) m_tutorial->RegisterChecker(*this);
}

void TutorialCompletionChecker::OnTriggerEnter(engine::Collider& /*other*/) {
    if (m_tutorial) m_tutorial->RemoveChecker(*this);
    if (m_sphere) m_sphere->SetEnabled(false);
}
